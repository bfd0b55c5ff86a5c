/*
 * Finds what part of the menu lies under the pointer and turns moves, presses and releases into
 * cursor moves, scrolling, balloons and clicks. PressButton records the press with the cursor and
 * scroll target of that moment; MovePointer and ReleaseButton compare later events with this
 * record until EndPress drops it. While a thumb is held, moves go to DragThumb, and otherwise to a
 * fresh HitTest.
 */
#include <cmath>
#include <utility>

#include "device/cursor/cursor_glide.h"
#include "menu/menu2/grid/menu2.h"
#include "menu/menu2/widget/widgets.h"

namespace menu2 {
namespace {

using Part = Hit::Part;

constexpr float drag_reach = 96;  ///< Further from its bar than this, a dragged thumb springs back.

/// What holding the left button on a part of the menu does.
Input_ID ScrollActionOf(const Hit& hit) {
  constexpr Input_ID by_arrow[] = {Input_Up, Input_Left, Input_Down, Input_Right};
  const bool vertical = hit.bar == Orientation::Vertical;
  switch (hit.part) {
    // The table is indexed by the value of Arrow, so its order must match.
    case Part::Arrow: return by_arrow[static_cast<size_t>(hit.arrow)];
    case Part::BeforeThumb: return vertical ? Input_PageUp : Input_ShiftPageUp;
    case Part::AfterThumb: return vertical ? Input_PageDown : Input_ShiftPageDown;
    // The thumb has no action to repeat here; MovePointer drags it instead.
    default: return Input_None;
  }
}

}  // namespace

Hit CMenu2::HitTest(math::Point point, bool accept_anywhere) {
  const auto alive = KeepAlive();
  // Cells win over decorations that overlap them. A cell the owner refuses is no hit, so the
  // decorations get their turn.
  if (const std::optional<GridT> cell = CellAt(point)) return {Part::Cell, *cell};
  return DecorationAt(ToVector(point)).value_or(Hit{accept_anywhere ? Part::Anywhere : Part::Nothing});
}

std::optional<GridT> CMenu2::CellAt(math::Point point) {
  RefreshLayout();
  if (!Contains(layout_.cellArea, ToVector(point))) return std::nullopt;
  const math::Vector2 inside = ToVector(point) - layout_.firstCellPos;
  // With firstCellPos.y = 40 and a cell height of 20, a point at y = 95 lies 55 down, which is the
  // second row after the first visible one.
  const GridT cell{layout_.firstVisible.col + math::truncate(inside.x / sizes_.cell.x),
                   layout_.firstVisible.row + math::truncate(inside.y / sizes_.cell.y)};
  // The row count is that of the whole grid, so a cell below the end of a shorter column can still
  // be answered. Callers that need an item ask ItemAt.
  if (cell.col >= sizes_.count.col || cell.row >= sizes_.count.row) return std::nullopt;
  if (onHitTest && !onHitTest(*this, cell, CellRect(cell), point)) return std::nullopt;
  return cell;
}

std::optional<Hit> CMenu2::DecorationAt(math::Vector2 point) {
  // The placements tested below may be out of date.
  UpdateDecorations();
  for (const Arrow which : all_arrows) {
    const auto& arrow = arrows_[static_cast<size_t>(which)];
    if (arrow.Shows() && arrow.appearance->HitTest(point, arrow.placement))
      return Hit{.part = Part::Arrow, .arrow = which};
  }
  // The thumb is asked first, so it gets any point that it shares with the stretches beside it.
  constexpr std::pair<ScrollBarPart, Part> parts[] = {{ScrollBarPart::Thumb, Part::Thumb},
                                                      {ScrollBarPart::AfterThumb, Part::AfterThumb},
                                                      {ScrollBarPart::BeforeThumb, Part::BeforeThumb}};
  for (const Orientation axis : both_orientations) {
    const auto& bar = bars_[static_cast<size_t>(axis)];
    for (const auto& [bar_part, part] : parts) {
      if (bar.Shows() && bar.appearance->HitTest(bar_part, point, bar.placement)) return Hit{.part = part, .bar = axis};
    }
  }
  return std::nullopt;
}

/// Keeps the balloon up to date, and lets the owner refuse the move.
bool CMenu2::AcceptPointer(const SInputEvent& event, uint32_t flags) {
  const bool hovers = showBalloon && (!(flags & input_result::offered) || event.Has(input_state::resent));
  if (!hovers && !onPointer) return true;

  const Hit hit = HitTest(event.Pointer());
  if (hovers) UpdateHover(hit);
  if (!onPointer || onPointer(*this, event.Pointer(), hit)) return true;
  // A refused move ends the drag. The cursor's cell is brought back into view, as on releasing the
  // thumb.
  if (press_ && press_->hit.part == Part::Thumb) ScrollToCell(cursor_);
  EndPress();
  return false;
}

void CMenu2::UpdateHover(const Hit& hit) {
  // Staying on the same hit keeps the balloon that is up; any change drops it before another is
  // asked for.
  if (!showBalloon || std::exchange(hover_, hit) == hit) return;
  DropHoverBalloon();
  if (hit.part != Part::Cell) return;

  // Taken before ItemAt, because CellRect may run onScroll, which must not come between fetching
  // the item pointer and using it.
  const math::RectF rect = CellRect(hit.cell);
  if (const CMenu2Item* item = ItemAt(hit.cell)) {
    hover_balloon_ = showBalloon(*this, {item, GetDrawState(), rect.left, rect.top, rect.width(), rect.height()});
  }
}

void CMenu2::DropHoverBalloon() {
  // The number is set to 0, which stands for no balloon, before the call, so a nested call finds
  // nothing left to cancel.
  if (hover_balloon_ != 0) GetWidgets().CancelBalloon(std::exchange(hover_balloon_, 0));
}

uint32_t CMenu2::MovePointer(const SInputEvent& event, uint32_t flags) {
  if (press_ && press_->hit.part == Part::Thumb) {
    const bool dragged = DragThumb(*press_, event.Pointer());
    return flags | input_result::pointer_held | (dragged ? input_result::consumed | input_result::hover : 0);
  }

  const Hit hit = HitTest(event.Pointer());
  if (!press_ || event.Has(input_state::resent)) return FollowPointer(event, hit, flags);
  // Off the pressed part the press stays alive but does nothing; it goes on when the pointer
  // returns.
  if (hit != press_->hit) return flags | input_result::pointer_held;
  RestartCursorPulse();
  const bool inert = hit.part == Part::Nothing || (hit.part == Part::Cell && ItemHas(hit.cell, cell_flag::no_click));
  return MarkRepeat(flags, !inert);
}

uint32_t CMenu2::FollowPointer(const SInputEvent& event, Hit hit, uint32_t flags) {
  const bool real_move = !event.Has(input_state::resent);
  if (hit.part != Part::Nothing && real_move && (flags & input_result::offered)) {
    RaiseGroup();
    GetWidgets().resendPointer = true;
    // Tested again, as the answer from before the group was raised may no longer hold.
    hit = HitTest(event.Pointer());
  }
  if (hit.part != Part::Cell) return MarkRepeat(flags, hit.part != Part::Nothing);
  if (ItemHas(hit.cell, cell_flag::unselectable)) return flags;

  // The glide that leads the pointer to the cursor's cell crosses other cells on its way: they do not take the cursor.
  if (real_move && !IsGlidePosition(event.Pointer())) SetCursor(hit.cell, true);
  return MarkRepeat(flags, ItemAt(hit.cell) && !ItemHas(hit.cell, cell_flag::no_click));
}

/// False when the pointer has strayed, and all is back as it was at the press.
bool CMenu2::DragThumb(PressRecord press, math::Point pointer) {
  const Orientation axis = press.hit.bar;
  const auto& bar = bars_[static_cast<size_t>(axis)];
  const auto distance_from_bar = [&] {
    return std::abs(
        Across(ToVector(pointer) - CentreOf(bar.appearance->GetRect(ScrollBarPart::Thumb, bar.placement)), axis));
  };
  const bool held = bar.Shows() && distance_from_bar() <= drag_reach;

  // Starts from the values at the press, not from the last move, so rounding does not add up. If
  // the thumb is not held, these same values are put back.
  GridT cursor = press.cursor;
  math::Vector2 target = press.scroll_target;
  if (held) {
    const CScrollBarAppearance& look = *bar.appearance;
    // The pixels the thumb can travel: a scaled length of 184 and a ratio of 0.25 leave 138. With
    // an overflow of 600, dragging by 23 then scrolls by 100, or five cells of 20. A thumb that
    // fills its bar has no travel and scrolls nothing.
    const float travel = look.GetLength() * look.GetScale() * bar.placement.scale * (1 - look.GetThumbRatio());
    const float dragged = Along(ToVector(pointer) - ToVector(press.pointer), axis);
    const float scrolled = travel > 0 ? Along(sizes_.Overflow(), axis) * dragged / travel : 0;
    int32_t& index = Along(cursor, axis);
    // Added as a double and saturated, so a long drag cannot overflow the index; SetCursor then
    // brings it into the grid.
    index = math::saturate(static_cast<double>(index) + RoundHalfAway(scrolled / Along(sizes_.cell, axis)));
    Along(target, axis) += scrolled;
  }
  // Does not scroll, since the next line sets the offset that belongs to the drag.
  SetCursor(cursor, false);
  SetScrollTarget(target);
  if (held) RestartCursorPulse();
  return held;
}

Input_ID CMenu2::PressButton(const SInputEvent& event, const Hit& hit) {
  const bool same_press = press_ && press_->hit == hit && press_->button == event.id;
  if (!same_press) {
    // A repeat that arrives over another part must not begin a press there.
    if (event.Has(input_state::repeat)) return Input_None;
    press_ = {event.id, hit, event.Pointer(), cursor_, scroll_target_};
  }
  return event.id == Input_LeftButton ? ScrollActionOf(hit) : Input_None;
}

/// True when it completes a click that decides or cancels.
bool CMenu2::ReleaseButton(Input_ID button, const Hit& hit, bool anywhere) {
  bool clicked = anywhere;
  if (!anywhere && press_ && press_->button == button) {
    // A click needs press and release on the same cell, which must also be the cursor's, hold an
    // item and allow clicks. With `anywhere`, a release counts even without a recorded press.
    clicked = press_->hit == hit && hit == Hit{Part::Cell, cursor_} && ItemAt(cursor_) &&
              !ItemHas(cursor_, cell_flag::unselectable | cell_flag::no_click);
    if (press_->hit.part == Part::Thumb) ScrollToCell(cursor_);
  }
  // Comes last because the checks above read press_. The release of another button ends the press
  // as well.
  EndPress();
  return clicked;
}

void CMenu2::EndPress() {
  press_.reset();
  GetWidgets().ForgetPointer();
}

}  // namespace menu2
