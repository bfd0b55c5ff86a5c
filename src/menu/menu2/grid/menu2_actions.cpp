/*
 * Turns input events into actions and carries them out. Input sorts out pointer moves, ActionOf
 * translates buttons, wheel and keys, Perform lets `onInput` substitute another action, and Run
 * moves the cursor or the focus, or decides. Whether the input repeats and whether it came from a
 * mouse button travel along, and settle whether the cursor may wrap and whether the pointer
 * follows it. Input holds the menu alive throughout, since a callback on the way may release it.
 */
#include <cmath>
#include <utility>

#include "base/time/timer.h"
#include "menu/menu2/grid/menu2.h"
#include "menu/menu2/widget/widgets.h"

namespace menu2 {
namespace {

constexpr double wheel_pause_to_wrap = 0.3;  ///< Seconds.

bool IsMouseButton(Input_ID id) { return id == Input_LeftButton || id == Input_RightButton; }

/// A list has no use for moves to the side, so they page it.
Input_ID ForSingleColumn(Input_ID action) {
  switch (action) {
    case Input_Left:
    case Input_ShiftPageUp: return Input_PageUp;
    case Input_Right:
    case Input_ShiftPageDown: return Input_PageDown;
    case Input_ShiftHome: return Input_Home;
    case Input_ShiftEnd: return Input_End;
    default: return action;
  }
}

}  // namespace

uint32_t CMenu2::Input(const SInputEvent& event, uint32_t flags) {
  const auto alive = KeepAlive();
  const bool move = event.id == Input_PointerMove;
  if (move && !AcceptPointer(event, flags)) return flags;

  // Something else already has the pointer. A press begun here is void, a move passes on
  // unchanged, and other input is swallowed without an action.
  if (flags & input_result::pointer_held) {
    press_.reset();
    if (move) return flags;
  } else if (move) {
    return MovePointer(event, flags);
  } else if (const Input_ID action = ActionOf(event); action != Input_None) {
    Perform(action, event.Has(input_state::repeat), IsMouseButton(event.id));
  }
  // Events that led to no action end here as well, so apart from moves nothing gets past the menu.
  return flags | input_result::consumed | input_result::pointer_held;
}

Input_ID CMenu2::ActionOf(const SInputEvent& event) {
  const bool fires = event.Has(input_state::fires);
  if (IsMouseButton(event.id)) {
    const bool left = event.id == Input_LeftButton;
    const bool anywhere = left ? options_.decideAnywhere : options_.cancelAnywhere;
    const Hit hit = HitTest(event.Pointer(), anywhere);
    if (fires) return PressButton(event, hit);
    // Below this point the button did not fire, so deciding and cancelling wait for an event that
    // ReleaseButton accepts.
    if (!ReleaseButton(event.id, hit, anywhere)) return Input_None;
    return left ? Input_Decide : Input_Cancel;
  }

  if (!fires) return Input_None;
  if (event.id == Input_WheelUp) return WheelWrapsTooSoon(true) ? Input_None : Input_Up;
  if (event.id == Input_WheelDown) return WheelWrapsTooSoon(false) ? Input_None : Input_Down;
  // This leans on the order of Input_ID: an id after Input_Next acts once and ignores repeats, so
  // where a new id is placed matters.
  return event.Has(input_state::repeat) && event.id > Input_Next ? Input_None : event.id;
}

/// A spinning wheel stops at the end of the list, as a held key does.
bool CMenu2::WheelWrapsTooSoon(bool up) {
  const double now = GetAppTime();
  // The sign holds the direction, and the initial 0 matches neither. On the last row, steps down
  // at 5.0 and 5.2 seconds count as spinning and the second is dropped; one at 5.6 may wrap.
  // Dropped steps renew the stamp too, so the pause runs from the latest step.
  const double previous = std::exchange(wheel_stamp_, up ? -now : now);
  const bool spinning = (up ? previous < 0 : previous > 0) && now - std::abs(previous) < wheel_pause_to_wrap;
  return options_.wrapV && spinning && cursor_.row == (up ? 0 : GetRowCount() - 1);
}

void CMenu2::Perform(Input_ID action, bool repeat, bool by_pointer) {
  const Input_ID replacement = onInput ? onInput(*this, action, repeat, by_pointer) : Input_None;
  // A replacement is run as it is, without the mapping for a single column. Input_None keeps the
  // menu's own action; it does not suppress it.
  if (replacement != Input_None) {
    action = replacement;
  } else if (columns_.size() <= 1) {
    action = ForSingleColumn(action);
  }
  Run(action, !repeat, by_pointer);
}

void CMenu2::Run(Input_ID action, bool allow_wrap, bool by_pointer) {
  // The wheel is not a mouse button to Input, so the pointer follows its steps as it does those of
  // keys.
  const bool warp = !by_pointer;
  const auto column_count = static_cast<int32_t>(columns_.size());
  const auto cell_unless = [&](bool anywhere) { return anywhere ? std::nullopt : std::optional(Refresh()); };
  const auto follow = [&](CWidget* focused) {
    // The cast gives null for no widget or one of another kind, and then the pointer stays put.
    if (auto* menu = dynamic_cast<CMenu2*>(focused); menu && warp) menu->WarpMouseToCursor(true, true);
  };

  switch (action) {
    case Input_Up: return MoveCursorV(-1, false, allow_wrap, warp);
    case Input_Down: return MoveCursorV(1, false, allow_wrap, warp);
    case Input_Left: return MoveCursorH(-1, false, allow_wrap, warp);
    case Input_Right: return MoveCursorH(1, false, allow_wrap, warp);
    case Input_PageUp: return MoveCursorV(-VisibleCells().row, true, false, warp);
    case Input_PageDown: return MoveCursorV(VisibleCells().row, true, false, warp);
    case Input_ShiftPageUp: return MoveCursorH(-VisibleCells().col, true, false, warp);
    case Input_ShiftPageDown: return MoveCursorH(VisibleCells().col, true, false, warp);
    // A step as long as the grid passes the first row from anywhere, as 4 - 10 does in ten rows.
    // Wrapping must be off, or it would go round.
    case Input_Home: return MoveCursorV(-GetRowCount(), true, false, warp);
    case Input_End: return MoveCursorV(GetRowCount(), true, false, warp);
    case Input_ShiftHome: return MoveCursorH(-column_count, true, false, warp);
    case Input_ShiftEnd: return MoveCursorH(column_count, true, false, warp);
    case Input_Previous: return follow(GetWidgets().FocusPrevious(this));
    case Input_Next: return follow(GetWidgets().FocusNext(this));
    case Input_Decide: return Decide(true, cell_unless(options_.decideAnywhere), by_pointer);
    case Input_Cancel: return Decide(false, cell_unless(options_.cancelAnywhere), by_pointer);
    default: return;
  }
}

void CMenu2::Decide(bool decided, std::optional<GridT> cell, bool by_pointer) {
  if (!onDecide) return;
  const auto alive = KeepAlive();
  const uint32_t refusal = decided ? cell_flag::no_decide | cell_flag::unselectable : cell_flag::no_cancel;
  // A refused cell does not stop the callback, which then gets no cell. An unselectable item
  // refuses deciding only, so cancelling on it still reports its cell.
  if (cell && ItemHas(*cell, refusal)) cell.reset();
  onDecide(*this, decided, cell, by_pointer);
}

}  // namespace menu2
