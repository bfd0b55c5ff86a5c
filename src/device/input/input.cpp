/*
 * Keeps the one input instance and turns what the devices report into state per poll. Raw mouse
 * packets gather in `collected_` and `collected_buttons_` until `Poll` moves them into the public
 * fields, while keys and pads are read during the poll itself. `Poll` skips a device that has not
 * been set up, so the setters come first. Keys, buttons and pad directions are timed by one shared
 * `clock`.
 */
#include "device/input/input.h"

#include <utility>

#include "platform/host/host.h"

using platform::host;
using platform::Result;

namespace {

std::unique_ptr<DIApplication> instance;

}  // namespace

DIApplication* DIApplication::Instance() { return instance.get(); }

DIApplication& DIApplication::Create() {
  // An earlier instance is destroyed by this assignment, so a pointer from `Instance` must not be
  // kept across it.
  instance = std::make_unique<DIApplication>();
  return *instance;
}

void DIApplication::Destroy() { instance.reset(); }

void DIApplication::SetMouseDevice() {
  has_mouse_ = true;
  wheel_notch = platform::wheel_notch;
  wheel_threshold = wheel_notch / 2;
  // With a notch of 120 the threshold is 60 and the carry 59, one unit short of the threshold.
  wheel_carry = wheel_threshold - 1;
}

void DIApplication::SetKeyboardDevice() {
  has_keyboard_ = true;
  const platform::KeyRepeat setting = host().key_repeat();
  // Speed 31 gives 30 repeats a second and an interval of 0.04 seconds; speed 0 gives 2.5 repeats
  // and 0.48 seconds.
  const double repeats_per_second = setting.speed * 27.5 / 31 + 2.5;
  clock.delay = (setting.delay + 1) * 0.25;
  clock.interval = 1.2 / repeats_per_second;
}

void DIApplication::SetAcquire(bool acquire) {
  if (!acquire) host().input().forget_taps();
}

Result DIApplication::Poll() {
  if (++poll_count_ == 0) poll_count_ = 1;
  const bool active = host().window().is_active();
  // An inactive window is sampled as having no key down, so a key held while the focus leaves does
  // not stay down.
  if (has_keyboard_) keys.Sample(active ? host().input().sample_keys() : platform::InputDevices::Keys(), clock);
  if (has_mouse_) PollMouse(active);
  if (!HasPad()) return Result::Ok;

  pad_before = pad;
  const bool read = xinput ? PollGamepad(active) : PollJoystick(active);
  UpdateDirectionTimers();
  // A pad that was not read because the window is inactive does not count as unplugged.
  return read || !active ? Result::Ok : Result::False;
}

void DIApplication::OnRawInput(const platform::RawMousePacket& packet) {
  if (!has_mouse_) return;
  collected_.motion = collected_.motion + packet.motion;
  collected_.wheel += packet.wheel;
  // A button that is down heeds only the packet's release, and one that is up only its press, so a packet that
  // carries both sets an up button down.
  const unsigned long down = collected_buttons_.to_ulong();
  CollectButtons((down & ~packet.released.to_ulong()) | (~down & packet.pressed.to_ulong()));
}

bool DIApplication::TakeFrameWanted() { return std::exchange(frame_wanted_, false); }

void DIApplication::CollectButtons(std::bitset<8> buttons) {
  if (std::exchange(collected_buttons_, buttons) != buttons) frame_wanted_ = true;
}

void DIApplication::PollMouse(bool active) {
  if (!active) {
    collected_ = {};
    collected_buttons_.reset();
  }
  mouse_before = mouse;
  // Motion is a sum and starts again from zero, whereas the buttons are a state and carry over to
  // the next poll.
  mouse = std::exchange(collected_, {});
  mouse_buttons.Sample(collected_buttons_, clock);
}

bool DIApplication::PollGamepad(bool active) {
  const auto reading = active ? host().pads().read_gamepad(xinput->user_index) : std::nullopt;
  const platform::GamepadState state = reading.value_or(platform::GamepadState());
  xinput->before = std::exchange(xinput->now, ExtendGamepad(state));
  xinput->buttons.Sample(xinput->now.extended_buttons, clock);
  pad = PadInputOf(state);
  pad_buttons.Sample(PadButtonsOf(state), clock);
  return reading.has_value();
}

bool DIApplication::PollJoystick(bool active) {
  const auto reading = active ? host().pads().read_joystick(*joystick_) : std::nullopt;
  const platform::JoystickState state = reading.value_or(platform::JoystickState());
  pad = PadInputOf(state);
  pad_buttons.Sample(state.buttons, clock);
  return reading.has_value();
}

void DIApplication::UpdateDirectionTimers() {
  const auto update = [this](PadDirection direction, int32_t deflection, int32_t before) {
    double& timer = direction_timers[static_cast<int>(direction)];
    // The earlier deflection counts by size alone, so callers pass it without turning its sign.
    // When x goes from 0 to -500, Left gets a deflection of 500, which just reaches the dead zone,
    // and a start from inside it.
    timer = clock.NextTimer(timer, deflection >= dead_zone, std::abs(before) < dead_zone);
  };
  update(PadDirection::Left, -pad.direction.x, pad_before.direction.x);
  update(PadDirection::Right, pad.direction.x, pad_before.direction.x);
  update(PadDirection::Up, -pad.direction.y, pad_before.direction.y);
  update(PadDirection::Down, pad.direction.y, pad_before.direction.y);
}

void PollInputAsync() {
  if (!instance) return;
  if (instance->has_mouse_) {
    std::bitset<8> buttons;
    for (int button = 0; button < mouse_button::count; ++button) buttons[button] = host().input().button_down(button);
    // Motion gathered since the last poll is dropped here, so the poll below reports none.
    instance->collected_ = {};
    instance->CollectButtons(buttons);
  }
  instance->Poll();
}
