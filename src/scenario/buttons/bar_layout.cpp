/*
 * Derives the bar's bounds, its edge, its hot zone and its slide from the rectangles of the
 * buttons. The bounds decide the edge, and the edge selects the direction for everything else, so
 * a changed button rectangle affects all of these results at the next call. Nothing is stored
 * here.
 */
#include "scenario/buttons/bar_layout.h"

#include <algorithm>

#include "platform/math/measure.h"
#include "scenario/buttons/button_set.h"
#include "scenario/message/frame.h"
#include "scenario/message/metrics.h"

namespace {

int HotZoneMargin() { return ScaledLength(16); }

/// A bar that is nearer than this to an edge of the window counts as lying on it.
int EdgeDistance() { return ScaledLength(32); }

}  // namespace

math::Rect GetButtonBarRect() {
  math::Rect bar;
  for (const WindowButton button : all_window_buttons) {
    const math::Rect rect = GetButtonRect(button);
    if (rect.empty()) continue;
    // The first visible button replaces the default rectangle, which would otherwise pull the
    // union towards the origin.
    if (bar.empty()) bar = rect;
    bar = {std::min(bar.left, rect.left), std::min(bar.top, rect.top), std::max(bar.right, rect.right),
           std::max(bar.bottom, rect.bottom)};
  }
  return bar;
}

BarEdge GetButtonBarEdge() {
  const math::Rect bar = GetButtonBarRect();
  if (bar.empty()) return BarEdge::None;
  const math::Point centre = math::centre(bar);
  // A bar taller than wide belongs to a side, chosen by the middle of the screen. A wide or square
  // one is split by the message frame's limit instead.
  if (bar.width() < bar.height()) return centre.x >= ScreenWidth / 2 ? BarEdge::Right : BarEdge::Left;
  return centre.y < MessageFrameLimits.button_split ? BarEdge::Top : BarEdge::Bottom;
}

math::Rect GetButtonHotZone() {
  const int margin = HotZoneMargin();
  const math::Rect window{-margin, -margin, ScreenWidth + margin, ScreenHeight + margin};
  const math::Rect bar = GetButtonBarRect();
  const math::Rect near{bar.left - margin, bar.top - margin, bar.right + margin, bar.bottom + margin};
  // Unscaled, on a screen 720 high, a bottom bar from 660 to 700 leaves a gap of 20, below 32, so
  // the zone runs from 644 to 736, past the screen's edge. Ending at 680 it leaves 40, and the
  // zone stops at 696.
  const auto outer = [](int gap, int at_edge, int at_bar) { return gap < EdgeDistance() ? at_edge : at_bar; };

  switch (GetButtonBarEdge()) {
    case BarEdge::Top: return {window.left, outer(bar.top, window.top, near.top), window.right, near.bottom};
    case BarEdge::Left: return {outer(bar.left, window.left, near.left), window.top, near.right, window.bottom};
    case BarEdge::Bottom:
      return {window.left, near.top, window.right, outer(ScreenHeight - bar.bottom, window.bottom, near.bottom)};
    case BarEdge::Right:
      return {near.left, window.top, outer(ScreenWidth - bar.right, window.right, near.right), window.bottom};
    case BarEdge::None: break;
  }
  return {};
}

// The bar moves by its own thickness: one 60 high at progress 0.75 is still 15 pixels away.
math::Point ButtonBarSlideOffset(double progress) {
  const math::Rect bar = GetButtonBarRect();
  const int across = math::truncate(bar.width() * (1 - progress));
  const int down = math::truncate(bar.height() * (1 - progress));
  switch (GetButtonBarEdge()) {
    case BarEdge::Top: return {0, -down};
    case BarEdge::Bottom: return {0, down};
    case BarEdge::Left: return {-across, 0};
    case BarEdge::Right: return {across, 0};
    case BarEdge::None: break;
  }
  return {};
}

int PointerClearance() { return ScaledLength(24); }

math::Point PointBesideButton(math::Point point, const math::Rect& button) {
  const math::Point above{point.x, button.top - PointerClearance()};
  const math::Point below{point.x, button.bottom + PointerClearance()};
  switch (GetButtonBarEdge()) {
    case BarEdge::Top: return below;
    case BarEdge::Bottom: return above;
    case BarEdge::Left: return {button.right + PointerClearance(), point.y};
    case BarEdge::Right: return {button.left - PointerClearance(), point.y};
    case BarEdge::None: break;
  }
  // Without a bar edge the button's own place decides: close to the bottom the point goes up,
  // otherwise down.
  return button.bottom > ScreenHeight - EdgeDistance() ? above : below;
}
