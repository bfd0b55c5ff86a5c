/*
 * Turns polled keys, pad and mouse into queued events. Each read builds the set of controls that
 * are down, strikes out pairs of opposites, and compares the rest with a state kept per control to
 * find releases, presses and repeats. Events stay queued across reads until `TakeEvent` or `Reset`
 * removes them. After a reset a control is `Unseen` and stays silent until it is read as up, or
 * until the last two polls show that it has just gone down.
 */
#include "menu/menu2/widget/input_reader.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "base/settings/options.h"
#include "base/time/timer.h"
#include "menu/menu2/geometry.h"
#include "platform/host/host.h"

namespace menu2 {
namespace {

constexpr float least_stick_tilt = 0.5f;

/// Which of the devices' last two polls is read.
enum class Poll { last, before };

Input_ID StickDirection(const PadInput& pad) {
  const math::Vector2 stick = ToVector(pad.direction);
  const float x = stick.x / pad_range, y = stick.y / pad_range;
  if (!PadOpen || std::hypot(x, y) < least_stick_tilt) return Input_None;

  // Y grows downwards, so angles run clockwise. A stick pushed straight up has x 0 and y -1: the
  // angle -1.57 becomes 4.71, which is below 5.50, the end of `Input_Up`.
  float angle = std::atan2(y, x);
  if (angle < 0) angle += 2 * std::numbers::pi_v<float>;
  // Clockwise from the right, each up to its diagonal.
  constexpr std::pair<float, Input_ID> sectors[] = {
      {0.7853982f, Input_Right}, {2.3561945f, Input_Down}, {3.9269907f, Input_Left}, {5.4977870f, Input_Up}};
  for (const auto& [end, id] : sectors) {
    if (angle < end) return id;
  }
  return Input_Right;
}

SInputEvent FrameState(const DIApplication& input) {
  const auto either = [&](int left, int right) { return input.keys.Down(left) || input.keys.Down(right); };
  const auto& mouse = input.mouse_buttons;
  SInputEvent frame = InputState(either(scan_code::left_shift, scan_code::right_shift),
                                 either(scan_code::left_control, scan_code::right_control),
                                 either(scan_code::left_alt, scan_code::right_alt), mouse.Down(mouse_button::left),
                                 mouse.Down(mouse_button::right), mouse.Down(mouse_button::middle));
  if (platform::host().window().is_active()) {
    const math::Point pointer = platform::host().input().pointer();
    frame.x = pointer.x;
    frame.y = pointer.y;
  }
  return frame;
}

/// The controls that were down at the poll, opposites and all.
std::bitset<Input_PointerMove> ControlsDown(const DIApplication& input, Poll poll) {
  const auto down_at = [&](const auto& buttons, size_t index) {
    return poll == Poll::last ? buttons.Down(index) : buttons.WasDown(index);
  };
  const auto key = [&](auto... codes) { return (down_at(input.keys, codes) || ...); };
  const auto pad = [&](auto... buttons) { return PadOpen && (down_at(input.pad_buttons, buttons) || ...); };
  const auto mouse = [&](int button) { return down_at(input.mouse_buttons, button); };
  // Taken from the same poll as the keys, so shift going down over a held page key ends the plain
  // id and begins the shifted one in one frame.
  const bool shift = key(scan_code::left_shift, scan_code::right_shift);
  const Input_ID stick = StickDirection(poll == Poll::last ? input.pad : input.pad_before);

  std::bitset<Input_PointerMove> down;
  down[Input_Up] = key(scan_code::up, scan_code::numpad_8) || stick == Input_Up;
  down[Input_Down] = key(scan_code::down, scan_code::numpad_2) || stick == Input_Down;
  down[Input_Left] = key(scan_code::left, scan_code::numpad_4) || stick == Input_Left;
  down[Input_Right] = key(scan_code::right, scan_code::numpad_6) || stick == Input_Right;
  down[Input_PageUp] =
      (!shift && key(scan_code::page_up)) || pad(pad_button::left_shoulder) || mouse(mouse_button::extra_2);
  down[Input_PageDown] =
      (!shift && key(scan_code::page_down)) || pad(pad_button::right_shoulder) || mouse(mouse_button::extra_1);
  down[Input_ShiftPageUp] = shift && key(scan_code::page_up);
  down[Input_ShiftPageDown] = shift && key(scan_code::page_down);
  down[shift ? Input_ShiftHome : Input_Home] = key(scan_code::home);
  down[shift ? Input_ShiftEnd : Input_End] = key(scan_code::end);
  down[Input_Previous] = (shift && key(scan_code::tab)) || pad(pad_button::back);
  down[Input_Next] = (!shift && key(scan_code::tab)) || pad(pad_button::start);
  down[Input_Decide] = key(scan_code::enter, scan_code::numpad_enter) || pad(pad_button::a, pad_button::y);
  down[Input_Cancel] =
      key(scan_code::escape, scan_code::backspace, scan_code::space) || pad(pad_button::b, pad_button::x);
  down[Input_LeftButton] = mouse(mouse_button::left);
  down[Input_RightButton] = mouse(mouse_button::right);
  return down;
}

// With left and right both held, neither counts as down, and an earlier press of one gets its
// release. The step of 2 relies on each pair starting at an odd id, from 1 and 2 up to 17 and 18.
std::bitset<Input_PointerMove> WithoutOpposites(std::bitset<Input_PointerMove> down) {
  for (size_t id = Input_Up; id < Input_WheelUp; id += 2) {
    if (down[id] && down[id + 1]) down.reset(id).reset(id + 1);
  }
  return down;
}

}  // namespace

bool CInputReader::Read(const DIApplication& input, bool resend_pointer) {
  const SInputEvent frame = FrameState(input);
  const bool moved = QueuePointerMove(frame, resend_pointer);
  // Only this poll loses its opposites. The one before keeps them, so a control that was held
  // beside its opposite does not look newly pressed when the opposite lifts.
  const DownSet down = WithoutOpposites(ControlsDown(input, Poll::last));
  // Down now and up at the poll before: pressed since the widgets came, once a poll has followed the last frame without
  // widgets. Until then the poll before is older than that frame.
  const DownSet fresh = input.PollCount() != quiet_poll_ ? down & ~ControlsDown(input, Poll::before) : DownSet();
  QueueReleases(frame, down);
  QueuePresses(frame, down, fresh, input.clock);
  QueueWheelSteps(frame, input);
  return moved;
}

std::optional<SInputEvent> CInputReader::TakeEvent() {
  if (events_.empty()) return std::nullopt;
  const SInputEvent event = events_.front();
  events_.pop_front();
  return event;
}

// The remembered pointer and the quiet poll are kept. The buttons become `Unseen`, so a key held
// across the reset sends neither a repeat nor a release.
void CInputReader::Reset(const DIApplication* input) {
  wheel_accumulator_ = input ? input->wheel_carry : 0;
  buttons_.fill({});
  events_.clear();
}

bool CInputReader::QueuePointerMove(const SInputEvent& frame, bool resend) {
  const bool moved = std::exchange(last_pointer_, frame.Pointer()) != frame.Pointer();
  if (!moved && !resend) return false;
  events_.push_back(InputEvent(Input_PointerMove, frame, false, false));
  // Set afterwards, because `InputEvent` keeps only the low 16 bits of the source state.
  if (!moved) events_.back().state |= input_state::resent;
  return true;
}

// A control that is up leaves `Unseen` here without an event, as only a `Held` one has a press to
// end.
void CInputReader::QueueReleases(const SInputEvent& frame, DownSet down) {
  for (size_t id = Input_Up; id < buttons_.size(); ++id) {
    if (!down[id] && std::exchange(buttons_[id].state, ButtonState::Up) == ButtonState::Held) {
      events_.push_back(InputEvent(static_cast<Input_ID>(id), frame, false, false));
    }
  }
}

void CInputReader::QueuePresses(const SInputEvent& frame, DownSet down, DownSet fresh, const RepeatClock& clock) {
  const double now = GetAppTime();
  for (size_t id = Input_Up; id < buttons_.size(); ++id) {
    Button& button = buttons_[id];
    // Not held through the reset: it went down after the widgets came.
    if (button.state == ButtonState::Unseen && fresh[id]) button.state = ButtonState::Up;
    const bool repeat = button.state == ButtonState::Held;
    if (!down[id] || button.state == ButtonState::Unseen || (repeat && now < button.repeat_time)) continue;
    // The next repeat counts from this frame, so a slow frame leaves no backlog. With a delay of
    // 0.5 and an interval of 0.1, a press at 10.0 repeats from 10.5 on; if that frame comes at
    // 10.53, the next repeat is due at 10.63.
    button = {ButtonState::Held, now + (repeat ? clock.interval : clock.delay)};
    events_.push_back(InputEvent(static_cast<Input_ID>(id), frame, true, repeat));
  }
}

void CInputReader::QueueWheelSteps(const SInputEvent& frame, const DIApplication& input) {
  if (!WheelEnable || input.wheel_threshold <= 0) return;
  const auto step = [&](Input_ID id, int32_t rest) {
    wheel_accumulator_ = rest;
    // A wheel has no held state, so each step is a press and its release at once.
    for (const bool pressed : {true, false}) events_.push_back(InputEvent(id, frame, pressed, false));
  };
  // What exceeds the threshold is not saved. With a threshold of 100 and a carry of 30, a sum of
  // 250 queues one `Input_WheelUp` and leaves -30, so the next step up needs more than 130. A sum
  // of exactly 100 does nothing.
  wheel_accumulator_ += input.mouse.wheel;
  if (wheel_accumulator_ < -input.wheel_threshold) step(Input_WheelDown, input.wheel_carry);
  if (wheel_accumulator_ > input.wheel_threshold) step(Input_WheelUp, -input.wheel_carry);
}

}  // namespace menu2
