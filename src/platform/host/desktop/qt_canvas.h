#pragma once

#include <QWidget>
#include <deque>

#include "platform/host/host.h"

namespace platform {

/// The inside of the main window. It fits the picture into itself, and reports keys and the mouse in the picture's
/// pixels, so that drawing and pointing share one transform.
class QtCanvas final : public QWidget {
 public:
  explicit QtCanvas(Host& host);

  /// The window that the picture is drawn into. It lets all input through to the canvas.
  QWindow& surface() { return *surface_; }

  void set_picture_size(math::Size size);
  void set_pointer_shape(const PointerShape& shape);
  void warp_pointer(math::Point position);
  bool pointer_at_top() const { return last_seen_.y() <= window()->geometry().top(); }

 private:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  void fit_picture();
  void show_pointer_shape();
  double picture_scale() const;
  math::Point to_picture(QPoint on_desktop) const;

  void on_key(const QKeyEvent& event);
  void on_move(QPoint on_desktop);
  void on_button(const QMouseEvent& event);
  void on_leave();

  Host& host_;
  QWindow* surface_;
  QWidget* picture_;
  math::Size picture_size_{1, 1};
  PointerShape shape_;
  QPoint last_seen_;          ///< The system's pointer, in desktop coordinates.
  std::deque<QPoint> warps_;  ///< Our own moves of it, whose echoes are still to come.
  double activated_at_ = 0;
};

}  // namespace platform
