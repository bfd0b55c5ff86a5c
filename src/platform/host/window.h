#pragma once

#include <string_view>

#include "platform/data/bytes.h"
#include "platform/host/menu.h"
#include "platform/image/image.h"
#include "platform/math/rect.h"

namespace platform {

struct PointerShape {
  enum Kind { Hidden, Arrow, Picture };

  Kind kind = Arrow;
  Image image;
  math::Point hot_spot;

  bool operator==(const PointerShape&) const = default;
};

/// The program's one window. Before `create` and after `destroy` it is hidden and inactive.
class Window {
 public:
  virtual ~Window() = default;

  /// Fails when another run of the program has its window already.
  virtual bool create(std::string_view title) = 0;

  /// Hides the window for good, and sends `destroy`.
  virtual void destroy() = 0;

  virtual void set_title(std::string_view title) = 0;
  virtual void set_icon(ByteView image_file) = 0;

  /// Gives the window a frame around a picture of this many back-buffer pixels.
  virtual void set_windowed(math::Size picture) = 0;

  /// Covers the screen, with the picture scaled to fit.
  virtual void set_full_screen(math::Size picture) = 0;

  /// The window with its frame, in desktop coordinates.
  virtual math::Rect frame_rect() const = 0;
  virtual void move(math::Point frame_origin) = 0;

  /// Shows the window, also when it is minimized, and brings it to the front.
  virtual void show() = 0;
  virtual void minimize() = 0;
  virtual void hide() = 0;

  virtual bool is_visible() const = 0;
  virtual bool is_minimized() const = 0;
  virtual bool is_active() const = 0;

  /// Attaches a menu bar, or none. The menu stays the caller's.
  virtual void set_menu(Menu* menu) = 0;
  virtual Menu* menu() const = 0;

  /// Moves the pointer to a place of the picture. Where the system forbids that, only the game sees it move.
  virtual void warp_pointer(math::Point position) = 0;
  virtual bool pointer_in_window() const = 0;
  virtual bool pointer_at_screen_top() const = 0;

  /// What the pointer looks like over the picture.
  virtual void set_pointer_shape(const PointerShape& shape) = 0;

  virtual void close_input_method() = 0;

  /// Asks for a `paint` message.
  virtual void invalidate() = 0;
};

}  // namespace platform
