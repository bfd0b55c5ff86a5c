/*
 * Paints a menu window's background, border and scroll parts around its list. The constructor
 * takes the border sizes in texels and derives the sizes on screen from the row height; the
 * drawing methods then pair a source rectangle in texels with a destination built from the scaled
 * sizes. Drawing the scroll parts also answers where they landed, and a part that was not drawn
 * keeps its default rectangle.
 */
#include "menu/window/frame_painter.h"

#include <algorithm>

#include "device/graphics/application.h"
#include "platform/math/convert.h"

using math::Point;
using math::Rect;
using math::Size;

namespace {

// The row height at which the parts keep their own size. Rows of 36 give a scale of 1.5, and an
// edge of 5 texels becomes 7 after truncation.
constexpr float unscaled_row_height = 24;

}  // namespace

// Members are initialised in the order of their declaration, not of this list. Since Scaled reads
// scale_, the class has to declare source_ and scale_ before shown_.
MenuFramePainter::MenuFramePainter(const CMenuWindow& window)
    : window_(window),
      source_(window.Borders()),
      scale_(static_cast<float>(window.row_height) / unscaled_row_height),
      shown_{Scaled(source_.edge), Scaled(source_.corner)},
      list_(Rect::at(window.ListRect().origin(), window.ListSize())) {}

int32_t MenuFramePainter::Scaled(int32_t length) const { return math::truncate(static_cast<float>(length) * scale_); }

Rect MenuFramePainter::OuterRect() const {
  const Size edge = shown_.edge;
  return {list_.left - edge.width, list_.top - edge.height, list_.right + edge.width, list_.bottom + edge.height};
}

void MenuFramePainter::DrawBackground() const {
  // Set before the test for an image, so it also takes effect for a window without a background.
  // Sources here and in the edge methods grow with the list and may reach past the image, where
  // wrapping repeats it.
  D3D_State().samplers[0].set_address(gfx::Address::Wrap);
  const Ref<D3DTexture>& image = window_.Frames().background;
  if (!image) return;

  const MenuFrameMetrics::Insets& inset = metrics_.backgroundInset;
  const Rect outer = OuterRect();
  // Sized so that scale 1 maps texel to pixel. With edges of 8, insets of 2 and a list 200 wide,
  // the source runs from 2 to 214, and the destination is 216 - 4 = 212 wide as well.
  const Rect source{inset.left, inset.top, 2 * source_.edge.width - inset.right + list_.width(),
                    2 * source_.edge.height - inset.bottom + list_.height()};
  const Rect destination{outer.left + Scaled(inset.left), outer.top + Scaled(inset.top),
                         outer.right - Scaled(inset.right), outer.bottom - Scaled(inset.bottom)};
  image->Draw(destination, source, window_.frameColor);
}

void MenuFramePainter::DrawFrame() const {
  const MenuWindowFrames& images = window_.Frames();
  if (images.corners && source_.corner.width != 0 && source_.corner.height != 0) DrawCorners(*images.corners);
  if (images.side_edges && source_.edge.width != 0) DrawSideEdges(*images.side_edges);
  if (images.top_and_bottom_edges && source_.edge.height != 0) DrawTopAndBottomEdges(*images.top_and_bottom_edges);
}

void MenuFramePainter::DrawCorners(const D3DTexture& image) const {
  // Serves screen and image alike, with the scaled size for one and the texel size for the other.
  // The lower right corner of 16 in a 64 by 64 image starts at (48, 48).
  const auto corner_of = [](const Rect& whole, Size size, bool right, bool bottom) {
    return Rect::at({right ? whole.right - size.width : whole.left, bottom ? whole.bottom - size.height : whole.top},
                    size);
  };
  for (const bool bottom : {false, true}) {
    for (const bool right : {false, true}) {
      image.Draw(corner_of(OuterRect(), shown_.corner, right, bottom),
                 corner_of(Rect::at({}, image.ImageSize()), source_.corner, right, bottom), window_.frameColor);
    }
  }
}

void MenuFramePainter::DrawSideEdges(const D3DTexture& image) const {
  const int32_t under_corners = source_.edge.height == 0 ? 2 * source_.corner.height : 0;
  const Rect source{0, 0, source_.edge.width, list_.height() - under_corners};
  const Size size{shown_.edge.width, list_.height()};
  // Where corner and edge are equally high, this is the top of the list.
  const int32_t top = OuterRect().top + shown_.corner.height;
  // The left strip comes from the left border of the image and the right strip from its right
  // border: with an edge of 8 in an image 64 wide, texels 0 to 8 and 56 to 64.
  image.Draw(Rect::at({OuterRect().left, top}, size), source, window_.frameColor);
  image.Draw(Rect::at({list_.right + shown_.corner.width - size.width, top}, size),
             source.moved_by({image.ImageSize().width - source.width(), 0}), window_.frameColor);
}

void MenuFramePainter::DrawTopAndBottomEdges(const D3DTexture& image) const {
  const int32_t under_corners = source_.edge.width == 0 ? 2 * source_.corner.width : 0;
  const Rect source{0, 0, list_.width() - under_corners, source_.edge.height};
  const Size size{list_.width(), shown_.edge.height};
  const int32_t left = OuterRect().left + shown_.corner.width;
  // The same split as for the sides, turned by a quarter: the top strip is cut from the image's
  // upper border, the bottom strip from its lower one.
  image.Draw(Rect::at({left, OuterRect().top}, size), source, window_.frameColor);
  image.Draw(Rect::at({left, list_.bottom + shown_.corner.height - size.height}, size),
             source.moved_by({0, image.ImageSize().height - source.height()}), window_.frameColor);
}

CMenuWindow::ScrollParts MenuFramePainter::DrawScrollParts() const {
  const Ref<D3DTexture>& image = window_.Frames().scroll_parts;
  if (!image || window_.ItemCount() < 2 || (window_.flags & menu_flag::no_cursor)) return {};
  // The image is two by two: caps and body of the thumb above, the down arrow and the up arrow
  // below.
  const Size quarter{image->ImageSize().width / 2, image->ImageSize().height / 2};
  const int32_t overflow = window_.ContentSize().height - list_.height();

  CMenuWindow::ScrollParts parts;
  // An overflow above zero is also what keeps the divisor content - height in DrawThumb from being
  // zero.
  if (!(window_.flags & menu_flag::no_thumb) && overflow > 0) parts.thumb = DrawThumb(*image, quarter);
  if (window_.flags & menu_flag::no_arrows) return parts;
  // Needs both room to scroll and a row below the cursor, so the arrow goes as soon as the last
  // row is current.
  if (window_.scroll < overflow && window_.current < window_.ItemCount() - 1) {
    parts.down_arrow = DrawArrow(*image, Rect::at({0, quarter.height}, quarter), metrics_.downArrowOffset,
                                 window_.down_arrow_shift + Point{0, list_.height()});
  }
  if (window_.scroll > 0 && window_.current > 0) {
    parts.up_arrow = DrawArrow(*image, Rect::at({quarter.width, quarter.height}, quarter), metrics_.upArrowOffset,
                               window_.up_arrow_shift - Point{0, Scaled(quarter.height)});
  }
  return parts;
}

Rect MenuFramePainter::DrawThumb(const D3DTexture& image, Size quarter) const {
  const Size full = Scaled(quarter);
  const int64_t height = list_.height();
  const int32_t content = window_.ContentSize().height;
  // A list too short for the full thumb gets one in proportion to what is visible: with a height
  // of 24, 20 rows, a content of 480 and a full height of 16, 24 is below 36, so the length is 576
  // / 480 = 1.
  const bool crowded = height < window_.RowsIn(content) + full.height;
  const auto length = static_cast<int32_t>(
      crowded ? std::min<int64_t>(full.height, height * height / std::max(content, 1)) : full.height);
  // Multiplied in 64 bits before dividing. With a height of 96, a length of 16 and a content of
  // 480, a scroll of 192 gives 80 * 192 / 384 = 40, and the last scroll position, 384, gives 80,
  // which ends the body level with the list before the offset.
  const auto travelled = static_cast<int32_t>((height - length) * window_.scroll / (content - height));

  const auto rounded = [this](int32_t offset) { return math::truncate(static_cast<float>(offset) * scale_ + 0.5); };
  const Point origin{list_.right + rounded(metrics_.scrollBarOffset.x),
                     list_.top + rounded(metrics_.scrollBarOffset.y) + travelled};
  const Rect body = Rect::at(origin, {full.width, length});
  // The length can be zero, as with a height of 24 and a content of 600.
  if (length > 0) image.Draw(body, Rect{quarter.width, 1, 2 * quarter.width, quarter.height - 1});

  const int32_t cap_room = full.height / 2;
  const Rect cap = Rect::at(origin, {full.width, length / 2});
  image.Draw(cap.moved_by({0, -cap_room}), Rect{0, 0, quarter.width, quarter.height / 2});
  image.Draw(cap.moved_by({0, length}), Rect{0, quarter.height / 2, quarter.width, quarter.height});
  // Includes the room for the caps: with a full height of 16, a body from 40 to 56 is answered as
  // 32 to 64.
  return {body.left, body.top - cap_room, body.right, body.bottom + cap_room};
}

/// `offset` is scaled and `shift` is not. Both count from the middle of the list's top edge.
Rect MenuFramePainter::DrawArrow(const D3DTexture& image, const Rect& source, Point offset, Point shift) const {
  const Size size = Scaled(source.size());
  const Point place{list_.width() / 2 + Scaled(offset.x) - size.width / 2, Scaled(offset.y)};
  const Rect arrow = Rect::at(list_.origin() + place + shift, size);
  image.Draw(arrow, source);
  return arrow;
}
