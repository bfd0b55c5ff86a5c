/*
 * Lays out, hit-tests and drags a vertical scroll bar whose thumb stands for a position within a
 * range. Set supplies both numbers, and the geometry is worked out from them and the picture's
 * size on each call. While a grip exists, the thumb follows the pointer rather than the stored
 * position, and Drag turns its place back into a position for the caller to apply.
 */
#include "scenario/backlog/scroll_bar.h"

#include <algorithm>

#include "base/files/resource_path.h"
#include "base/screen/screen.h"
#include "platform/math/convert.h"

namespace {

/// A pointer that strays further to the side lets the thumb spring back.
constexpr int drag_reach = 341;

constexpr int overhang = 2;

/// Keeps the neighbouring part of the picture from bleeding in.
constexpr math::Rect Inset(math::Rect area) { return {area.left, area.top + 1, area.right, area.bottom - 1}; }

}  // namespace

void BacklogScrollBar::Set(int position, int range) {
  // Loads when the range leaves 0, so later changes of a positive range keep the picture.
  if (range > 0 && range_ == 0) picture_ = D3D_LoadTexture(GetResourcePath(ResourceKey::Picture, "frame4"));
  position_ = position;
  range_ = range;
}

// Needs the picture, so callers check IsPresent first, or hold a grip, which PartAt grants on a
// present bar.
math::Size BacklogScrollBar::PartSize() const {
  return {picture_->ImageSize().width / 2, picture_->ImageSize().height / 2};
}

math::Rect BacklogScrollBar::Column(int top, int bottom) const {
  return {VirtualScreenRect.right - PartSize().width, top, VirtualScreenRect.right, bottom};
}

int BacklogScrollBar::TravelTop() const { return UpButton().bottom; }

// At least 1, since Drag divides by it.
int BacklogScrollBar::TravelLength() const { return std::max(DownButton().top - PartSize().height - TravelTop(), 1); }

math::Rect BacklogScrollBar::Track() const {
  return Column(VirtualScreenRect.top + PartSize().height / 2, VirtualScreenRect.bottom - PartSize().height / 2);
}

math::Rect BacklogScrollBar::Thumb() const {
  const int top = grip_ ? std::clamp(grip_->thumb_top + grip_->offset, TravelTop(), TravelTop() + TravelLength())
                        : TravelTop() + static_cast<int>(int64_t{TravelLength()} * position_ / range_);
  return Column(top, top + PartSize().height).moved_by({overhang, 0});
}

math::Rect BacklogScrollBar::UpButton() const {
  return Column(VirtualScreenRect.top, VirtualScreenRect.top + PartSize().height);
}

math::Rect BacklogScrollBar::DownButton() const {
  return Column(VirtualScreenRect.bottom - PartSize().height, VirtualScreenRect.bottom);
}

BacklogScrollBar::Part BacklogScrollBar::PartAt(math::Point point) const {
  if (!IsPresent()) return Part::None;
  // The thumb is tested first and wins where it overlaps another part.
  if (Thumb().contains(point)) return Part::Thumb;
  if (position_ > 0 && UpButton().contains(point)) return Part::UpButton;
  if (position_ < range_ && DownButton().contains(point)) return Part::DownButton;
  if (!Track().contains(point)) return Part::None;
  if (point.y < Thumb().top) return Part::AboveThumb;
  // None remains for the strip at the thumb's height that its overhang leaves free on the left.
  return point.y >= Thumb().bottom ? Part::BelowThumb : Part::None;
}

std::optional<int> BacklogScrollBar::Drag(math::Point pointer, bool held, bool pressed) {
  if (!held) grip_.reset();
  if (pressed && PartAt(pointer) == Part::Thumb) grip_ = Grip{position_, Thumb().top, pointer.y};
  if (!grip_) return std::nullopt;

  const bool within_reach = pointer.x >= Thumb().left - drag_reach && pointer.x <= Thumb().right + drag_reach;
  grip_->offset = within_reach ? pointer.y - grip_->pointer_y : 0;
  // The starting position is returned as it was, because pixels can lose it: with a travel of 600
  // and a range of 1200, position 3 gives a thumb offset of 1, which converts back to 2.
  if (grip_->offset == 0) return grip_->position;
  return math::truncate(static_cast<double>(Thumb().top - TravelTop()) * range_ / TravelLength() + 0.5);
}

void BacklogScrollBar::Draw(uint8_t alpha) const {
  if (!IsPresent()) return;
  const uint32_t colour = argb::with_alpha(argb::white, alpha);
  const int width = PartSize().width, height = PartSize().height;
  const auto quarter = [&](int column, int row) { return math::Rect::at({column * width, row * height}, PartSize()); };

  const math::Rect thumb = Thumb();
  const int cap = height / 2;
  // The two caps lie outside the thumb's rectangle, so PartAt does not count them as thumb. The
  // arrows are drawn later and cover a cap that reaches over them.
  picture_->Draw(math::Rect::at({thumb.left, thumb.top - cap}, {width, cap}), math::Rect{0, 0, width, cap}, colour);
  picture_->Draw(math::Rect::at({thumb.left, thumb.bottom}, {width, cap}), math::Rect{0, cap, width, height}, colour);
  picture_->Draw(thumb, Inset(quarter(1, 0)), colour);
  if (position_ > 0) picture_->Draw(UpButton(), Inset(quarter(1, 1)), colour);
  if (position_ < range_) picture_->Draw(DownButton(), Inset(quarter(0, 1)), colour);
}
