#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <optional>

#include "device/input/input.h"
#include "menu/menu2/widget/input_event.h"

namespace menu2 {

/// Turns the state of the devices into the events of one frame: the pointer's move, then releases, then presses and
/// repeats, then the wheel.
class CInputReader {
 public:
  /// True when it queued a move of the pointer, which `resend_pointer` asks for even if there was none.
  bool Read(const DIApplication& input, bool resend_pointer);

  std::optional<SInputEvent> TakeEvent();

  /// What is held now counts for nothing until it has been released.
  void Reset(const DIApplication* input);

  /// A frame in which no widget takes input, as none is there or none has been drawn yet. A control that goes down at a
  /// later poll was not held through a reset, and fires as soon as it is read.
  void Wait(const DIApplication* input) { quiet_poll_ = input ? input->PollCount() : 0; }

  /// The next frame reports a real move, wherever the pointer is.
  void ForgetPointer() { last_pointer_ = no_pointer; }

 private:
  enum class ButtonState { Unseen = 0, Up, Held };
  struct Button {
    ButtonState state = ButtonState::Unseen;
    double repeat_time = 0;
  };
  using DownSet = std::bitset<Input_PointerMove>;

  bool QueuePointerMove(const SInputEvent& frame, bool resend);
  void QueueReleases(const SInputEvent& frame, DownSet down);
  void QueuePresses(const SInputEvent& frame, DownSet down, DownSet fresh, const RepeatClock& clock);
  void QueueWheelSteps(const SInputEvent& frame, const DIApplication& input);

  std::deque<SInputEvent> events_;
  std::array<Button, Input_PointerMove> buttons_;  ///< By id.
  int32_t wheel_accumulator_ = 0;
  math::Point last_pointer_ = no_pointer;
  uint32_t quiet_poll_ = 0;  ///< The poll of the last frame without widgets; polls count from 1.
};

}  // namespace menu2
