/*
 * Sorts the window's messages for a script process. Pointer moves go to the links, clicks and
 * answer keys stop a movie or go to the choice, and the wheel is turned into arrow keys. What is
 * handled here is consumed, and the rest is passed on.
 */
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "base/screen/frame_control.h"
#include "base/screen/window_messages.h"
#include "device/input/input.h"
#include "device/movie/movie.h"
#include "device/screen/dialog_mode.h"
#include "scenario/process/link_choice.h"
#include "scenario/process/script_process.h"
#include "script/state/system_flags.h"

namespace {

constexpr int consumed = 0;
constexpr int passed_on = 1;

bool IsKey(const platform::Message& message, std::initializer_list<int64_t> keys) {
  return message.id == message_id::key_down && std::ranges::find(keys, message.wparam) != keys.end();
}

bool IsAnswer(const platform::Message& message) {
  using namespace virtual_key;
  return message.id == message_id::left_button_down || message.id == message_id::right_button_down ||
         IsKey(message, {enter, escape, space});
}

bool IsArrow(const platform::Message& message) {
  using namespace virtual_key;
  return IsKey(message, {left, up, right, down});
}

void InterruptMovie() {
  StopMovie();
  CycleDialogMode();
  PollInputAsync();
}

/// A notch stands for the Up or the Down key.
void TurnWheel(int64_t amount) {
  static int64_t turned = 0;
  turned += amount;
  // Parts of a notch are gathered until they make a whole one, and the remainder is kept with its
  // sign. If a notch were 120, three turns of 50 would send one Up and keep 30, while a single
  // turn of 250 would also send one Up and keep 10.
  if (std::abs(turned) < platform::wheel_notch) return;
  const int key = turned < 0 ? virtual_key::down : virtual_key::up;
  turned %= platform::wheel_notch;
  MainWindow().send({message_id::key_down, key});
}

}  // namespace

int CScriptProcess::OnMessage(const platform::Message& message) {
  if (FrameHold) return passed_on;
  if (message.id == message_id::mouse_move) {
    HoverLinkAt(message.point);
  } else if (IsAnswer(message) && IsMoviePlaying()) {
    InterruptMovie();
  } else if (message.id == message_id::mouse_wheel) {
    if (!SystemFlags.message_input_off) TurnWheel(message.wparam);
  } else if (IsAnswer(message) || IsArrow(message)) {
    // With message input off the message is dropped but still counts as consumed.
    if (!SystemFlags.message_input_off) HandleLinkMessage(message);
  } else {
    return passed_on;
  }
  return consumed;
}
