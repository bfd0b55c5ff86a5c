/*
 * Backs the host's Window interface with a Qt main window. Requests about the picture and the
 * pointer go to the canvas, those about the menu to the menu bar, and the rest to the frame. The
 * object also keeps what a move needs while the frame is on its way back from full screen.
 */
#pragma once

#include <QLockFile>
#include <QMainWindow>
#include <QTimer>

#include "platform/host/desktop/qt_canvas.h"
#include "platform/host/desktop/qt_display.h"
#include "platform/host/desktop/qt_menu_bar.h"

namespace platform {

inline math::Rect from_qt(const QRect& rect) {
  // Width and height are passed on because QRect's right() and bottom() lie one pixel inside: 640
  // wide at x 0 gives a right() of 639.
  return math::Rect::at({rect.x(), rect.y()}, {rect.width(), rect.height()});
}

/// The main window on the desktop: a menu bar above a canvas. Full screen is the same window without its frame.
class QtWindow final : public Window, private QObject {
 public:
  explicit QtWindow(Host& host);
  ~QtWindow() override;

  // Null until the display is usable, so callers must check each time.
  gfx::Display* display() { return display_.usable() ? &display_ : nullptr; }
  void follow_menu_loop() { menu_bar_->follow_menu_loop(); }

  bool create(std::string_view title) override;
  void destroy() override;
  void set_title(std::string_view title) override;
  void set_icon(ByteView image_file) override;
  void set_windowed(math::Size picture) override;
  void set_full_screen(math::Size picture) override;
  math::Rect frame_rect() const override;
  void move(math::Point frame_origin) override;
  void show() override;
  void minimize() override { frame_.showMinimized(); }
  void hide() override { frame_.hide(); }
  bool is_visible() const override { return frame_.isVisible(); }
  bool is_minimized() const override { return frame_.isMinimized(); }
  bool is_active() const override;
  void set_menu(Menu* menu) override;
  Menu* menu() const override { return menu_bar_->attached(); }
  void warp_pointer(math::Point position) override { canvas_->warp_pointer(position); }
  bool pointer_in_window() const override { return frame_.underMouse() || canvas_->underMouse(); }
  bool pointer_at_screen_top() const override { return canvas_->pointer_at_top(); }
  void set_pointer_shape(const PointerShape& shape) override { canvas_->set_pointer_shape(shape); }
  void close_input_method() override;
  // Only posts a message; the painting is left to whoever handles it.
  void invalidate() override { host_.messages().post({message_id::paint}); }

 private:
  // Qt calls this before the watched object sees the event, and a true result withholds the event
  // from it.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void finish_waiting_move();
  void fit_frame();

  Host& host_;
  QLockFile instance_lock_;
  // Declared before the display, and so destroyed after it.
  QMainWindow frame_;
  QtMenuBar* menu_bar_;
  QtCanvas* canvas_;
  QtDisplay display_;
  std::optional<math::Size> windowed_picture_;  ///< Nothing in full screen.
  QTimer frame_returning_;  ///< Runs while a move must wait for the frame to come back from full screen.
  int frame_waits_ = 0;
  std::optional<QPoint> waiting_origin_;
  bool minimized_ = false;
};

}  // namespace platform
