#pragma once

#include <cstdint>
#include <optional>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "platform/math/rect.h"

/// The backlog's thumb and arrows, at the right edge of the virtual screen. It is cut from the picture "frame4", and
/// without that, or with nothing to scroll, it is not there.
class BacklogScrollBar {
 public:
  enum class Part { None, UpButton, DownButton, AboveThumb, Thumb, BelowThumb };

  /// The position runs from 0 to `range`.
  void Set(int position, int range);

  Part PartAt(math::Point point) const;

  /// Follows the left button. While the thumb is held it answers the position to which that has been dragged.
  std::optional<int> Drag(math::Point pointer, bool held, bool pressed);

  void Draw(uint8_t alpha) const;

 private:
  struct Grip {
    int position;
    int thumb_top;
    int pointer_y;
    int offset = 0;
  };

  bool IsPresent() const { return picture_ && range_ > 0; }

  /// A quarter of the picture.
  math::Size PartSize() const;
  math::Rect Column(int top, int bottom) const;
  int TravelTop() const;
  int TravelLength() const;
  math::Rect Track() const;
  math::Rect Thumb() const;
  math::Rect UpButton() const;
  math::Rect DownButton() const;

  Ref<D3DTexture> picture_;
  int position_ = 0;
  int range_ = 0;
  std::optional<Grip> grip_;
};
