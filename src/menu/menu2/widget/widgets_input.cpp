/*
 * Turns a frame's input into events and offers them, front to back, to the drawn widgets of the
 * front widget's group, then serves requests to move the pointer. Without widgets it drops the
 * input state instead; the balloon and the advancables are stepped either way.
 */
#include <utility>

#include "device/cursor/cursor.h"
#include "menu/menu2/widget/advancable.h"
#include "menu/menu2/widget/widgets.h"

namespace menu2 {

void CWidgets::Advance(double step) {
  if (Empty()) {
    ResetInput();
    reader_.Wait(DIApplication::Instance());
  } else if (const DIApplication* input = DIApplication::Instance()) {
    const velmo::scoped_lock_t lock(GetSharedLock());
    // None of them has been seen yet, so what goes down now was pressed before they came.
    if (!AnyDrawn()) reader_.Wait(input);
    RouteInput(*input);
    if (warp_countdown_ > 0) DeliverPointerWarp();
  }
  AdvanceBalloon(step);
  GetAdvancables().AdvanceAll(step);
}

bool CWidgets::AnyDrawn() {
  bool drawn = false;
  Traverse(Walk::FrontToBack, [&](CWidget& widget) {
    drawn = WasDrawn(widget);
    return !drawn;
  });
  return drawn;
}

void CWidgets::ResetInput() {
  // Without this check an empty list would reset the reader and touch the cursor again on each
  // step.
  if (!std::exchange(input_used_, false)) return;
  reader_.Reset(DIApplication::Instance());
  resendPointer = true;
  if (std::exchange(hover_, false) && CursorState == cursor_state::over_target) SetCursorState(cursor_state::normal);
}

void CWidgets::RouteInput(const DIApplication& input) {
  input_used_ = true;
  if (reader_.Read(input, std::exchange(resendPointer, false))) hover_ = false;

  // A group that opens in answer to one event does not get the rest of the frame's.
  const CWidget* front = Front();
  const uint32_t top_group = front ? front->group_ : 0;
  while (const std::optional<SInputEvent> event = reader_.TakeEvent()) Dispatch(*event, top_group);
  SetCursorState(hover_ ? cursor_state::over_target : cursor_state::normal);
}

void CWidgets::Dispatch(const SInputEvent& event, uint32_t top_group) {
  uint32_t flags = 0;
  Traverse(Walk::FrontToBack, [&](CWidget& widget) {
    if (!widget.visible || widget.group_ != top_group || !WasDrawn(widget)) return true;
    // The flags that one widget returns are handed to the next, so a widget further back can tell
    // that the event was already offered.
    flags = widget.Input(event, flags) | input_result::offered;
    if (flags & input_result::hover) hover_ = true;
    return !(flags & input_result::consumed);
  });
}

void CWidgets::DeliverPointerWarp() {
  const CWidget* front = Front();
  if (!front) {
    warp_countdown_ = 0;
    return;
  }

  bool any_drawn = false, asked = false;
  Traverse(Walk::FrontToBack, [&, top_group = front->group_](CWidget& widget) {
    if (!WasDrawn(widget)) return true;
    any_drawn = true;
    if (widget.warpRequest == WarpRequest::None || !widget.visible || widget.group_ != top_group) return true;
    asked = true;
    return !widget.WarpPointer(widget.warpRequest == WarpRequest::Jump, widget.warpForce);
  });

  // A request ends the countdown at once, whether or not a widget took the warp. Without one, a
  // countdown of 3 lasts for three calls that find a drawn widget; calls that find none do not
  // count.
  if (asked) {
    warp_countdown_ = 0;
  } else if (any_drawn) {
    --warp_countdown_;
  }
  if (warp_countdown_ <= 0) Traverse(Walk::FrontToBack, [](CWidget& widget) { widget.CancelPointerWarp(); });
}

}  // namespace menu2
