/*
 * Stands in for a real window with plain fields that a test can read and set. Pointer questions
 * are answered from the host's input devices, and size changes are announced through on_resize,
 * which may be left empty.
 */
#pragma once

#include <string>

#include "platform/host/host.h"

namespace platform {

/// A window that nobody sees. It has no frame, keeps its state, and sends the messages that a real one would.
class HeadlessWindow final : public Window {
 public:
  // Only keeps the reference, as HeadlessHost passes itself in while it is still being built.
  explicit HeadlessWindow(Host& host) : host_(host) {}

  bool create(std::string_view new_title) override;
  void destroy() override;
  void set_title(std::string_view new_title) override { title = new_title; }
  void set_icon(ByteView) override {}
  void set_windowed(math::Size picture) override;
  void set_full_screen(math::Size picture) override;
  // Full screen hides the origin without losing it: a window moved to (40, 30) reports (0, 0) in
  // full screen and (40, 30) once windowed again.
  math::Rect frame_rect() const override { return math::Rect::at(full_screen ? math::Point{} : origin_, picture_); }
  void move(math::Point frame_origin) override { origin_ = frame_origin; }
  void show() override;
  void minimize() override;
  void hide() override;
  bool is_visible() const override { return visible_; }
  bool is_minimized() const override { return minimized_; }
  bool is_active() const override { return active_; }
  void set_menu(Menu* menu) override { menu_ = menu; }
  Menu* menu() const override { return menu_; }
  // With no motion given, this posts a mouse move but no raw input.
  void warp_pointer(math::Point position) override { host_.input().move_pointer(position, {}); }
  bool pointer_in_window() const override { return math::Rect::at({}, picture_).contains(host_.input().pointer()); }
  bool pointer_at_screen_top() const override { return host_.input().pointer().y == 0; }
  void set_pointer_shape(const PointerShape& shape) override { pointer_shape = shape; }
  void close_input_method() override {}
  void invalidate() override { host_.messages().post({message_id::paint}); }

  /// The user turns to this window or away from it.
  void activate(Activation activation);

  std::string title;
  bool full_screen = false;
  PointerShape pointer_shape;
  // Set this before create(), which then returns false.
  bool another_instance_runs = false;
  std::function<void()> on_resize;

 private:
  Host& host_;
  math::Point origin_;
  // A display made before the first size is set gets this one pixel.
  math::Size picture_{1, 1};
  Menu* menu_ = nullptr;
  bool visible_ = false;
  bool minimized_ = false;
  bool active_ = false;
};

}  // namespace platform
