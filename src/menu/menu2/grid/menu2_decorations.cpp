/*
 * Decides which scroll bars and arrows the menu wants, and works out where they and the frame go,
 * for drawing and hit testing to use. UpdateDecorations brings the layout up to date, then places
 * the frame, whose scale applies to the other decorations, then the bars, and last the arrows,
 * which the bars push outwards. The placements are kept until stale_decorations is raised again.
 */
#include <algorithm>
#include <utility>

#include "menu/frame/metrics.h"
#include "menu/menu2/grid/menu2.h"

namespace menu2 {
namespace {

// Half a length, cut to a whole number: 15 gives 7.
float WholeHalf(float length) { return static_cast<float>(math::truncate(length / 2)); }

}  // namespace

void CMenu2::UpdateDecorations() {
  Refresh();
  if (TakeStale(stale_frame)) PlaceFrame();
  // Tested after PlaceFrame, which raises this flag itself when the scale has changed.
  if (!(stale_ & stale_decorations)) return;

  ChooseDecorations();
  // The vertical bar takes up width and the horizontal one height, hence the order. A vertical bar
  // 16 thick moves the right arrow out by 8.
  const math::Vector2 half_bars{PlaceBar(Orientation::Vertical) / 2, PlaceBar(Orientation::Horizontal) / 2};
  for (const Arrow arrow : all_arrows) PlaceArrow(arrow, half_bars);
  stale_ &= ~stale_decorations;
}

void CMenu2::PlaceFrame() {
  float scale = 1;
  if (options_.showFrame && frame_appearance_) {
    frame_appearance_->SetSize(size_);
    frameTransform_.x = static_cast<float>(RoundHalfAway(position_.x));
    frameTransform_.y = static_cast<float>(RoundHalfAway(position_.y));
    scale = frame_appearance_->GetScale();
  }
  // Without a shown frame the scale is 1, so turning the frame on or off can also make the
  // placements stale.
  if (std::exchange(decorationScale_, scale) != scale) stale_ |= stale_decorations;
}

void CMenu2::ChooseDecorations() {
  const bool has_rows =
      sizes_.avail.y > 0 && std::ranges::any_of(columns_, [](const Column& column) { return !column.rows.empty(); });
  // One column without rows has nothing to scroll to, but two or more columns count even when they
  // are empty.
  const bool has_columns = sizes_.avail.x > 0 && (has_rows || columns_.size() >= 2);

  const auto choose = [&](Orientation axis, bool filled, bool wraps, Arrow back, Arrow on) {
    const bool scrolls = filled && sizes_.Scrollable(axis);
    const bool arrows = scrolls && options_.showArrows && IsActive();
    const bool more_before = Along(scroll_, axis) >= 1, more_after = Along(sizes_.Overflow() - scroll_, axis) >= 1;
    ScrollBar(axis).wanted = scrolls && options_.showScrollBars;
    // With wrapping, an arrow also shows at its own end while there is more at the other: at the
    // very top with rows below, the up arrow is wanted.
    ScrollArrow(back).wanted = arrows && (more_before || (wraps && more_after));
    ScrollArrow(on).wanted = arrows && (more_after || (wraps && more_before));
  };
  choose(Orientation::Vertical, has_rows, options_.wrapV, Arrow::Up, Arrow::Down);
  choose(Orientation::Horizontal, has_columns, options_.wrapH, Arrow::Left, Arrow::Right);
}

math::Vector2 CMenu2::FrameOffset(math::Point metric) const {
  return ToVector(metric) * (frame_appearance_ ? frame_appearance_->GetScale() : 1);
}

/// `point` counts from the menu's position.
void CMenu2::Place(DrawParams& placement, math::Vector2 point) const {
  placement.x = static_cast<float>(RoundHalfAway(position_.x + point.x));
  placement.y = static_cast<float>(RoundHalfAway(position_.y + point.y));
  placement.scale = decorationScale_;
}

/// Answers the bar's thickness, or 0 when it does not show.
float CMenu2::PlaceBar(Orientation axis) {
  Decoration<CScrollBarAppearance>& bar = ScrollBar(axis);
  if (!bar.Shows()) return 0;

  CScrollBarAppearance& look = *bar.appearance;
  const float thickness = Across(SizeOf(look.GetRect(ScrollBarPart::WholeBar, {.scale = decorationScale_})), axis);
  const float avail = Along(sizes_.avail, axis);
  // The length is set in unscaled units and leaves room for one thickness: 200 available, 16 thick
  // and a scale of 2 give 92.
  look.SetLength(static_cast<float>(math::truncate((avail - thickness) / decorationScale_)));
  look.SetRange1000();
  look.SetThumbRatio(avail / Along(sizes_.content, axis));
  // Divides by the overflow, so ChooseDecorations has to run first: it wants a bar only on an axis
  // that scrolls.
  look.SetPosition(
      math::truncate(Along(scroll_, axis) * CScrollBarAppearance::fine_range / Along(sizes_.Overflow(), axis)));

  const bool vertical = axis == Orientation::Vertical;
  const math::Vector2 offset = FrameOffset(GetFrameMetrics().scrollBarOffset);
  // Size less available length is what the header takes, so the bar begins beyond it. A size of
  // 240 with 200 available, a thickness of 16 and no frame offset give 48.
  const float along = offset.y + Along(size_, axis) - avail + WholeHalf(thickness);
  float across = offset.x + Across(size_, axis) + thickness;
  // Mirrors the bar to the opposite edge: with a width of 300, 316 becomes -16.
  if (vertical ? options_.vBarLeft : options_.hBarTop) across = Across(size_, axis) - across;
  across += 0.5f;
  Place(bar.placement, bar.offset + (vertical ? math::Vector2{across, along} : math::Vector2{along, across}));
  return thickness;
}

void CMenu2::PlaceArrow(Arrow which, math::Vector2 half_bars) {
  Decoration<CButtonAppearance>& arrow = ScrollArrow(which);
  if (!arrow.Shows()) return;

  const MenuFrameMetrics& metrics = GetFrameMetrics();
  const math::Vector2 half = SizeOf(arrow.appearance->GetRect({.scale = decorationScale_})) / 2;
  const math::Vector2 middle{WholeHalf(size_.x), WholeHalf(size_.y)}, beyond = size_ + half + half_bars;
  // Indexed by the value of Arrow, so the entries must stay in the order up, left, down, right.
  const std::pair<math::Vector2, math::Point> by_arrow[] = {{{middle.x, -half.y}, metrics.upArrowOffset},
                                                            {{half_bars.x - half.x, middle.y}, metrics.leftArrowOffset},
                                                            {{middle.x, beyond.y}, metrics.downArrowOffset},
                                                            {{beyond.x, middle.y}, metrics.rightArrowOffset}};
  const auto& [point, metric] = by_arrow[static_cast<size_t>(which)];
  Place(arrow.placement, point + FrameOffset(metric) + arrow.offset);
}

}  // namespace menu2
