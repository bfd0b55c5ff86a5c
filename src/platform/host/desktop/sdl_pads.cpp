/*
 * Reads gamepads and joysticks through SDL by polling. Each question first goes through refresh,
 * which starts SDL once, drops unplugged devices and opens new ones; the answer is then read from
 * the open handles. A device is held as a joystick and, when SDL knows it as a game controller and
 * a port is free, in a gamepad port as well, so one pad can answer both kinds of question. The
 * handles must be closed before the SDL subsystem is shut down.
 */
#include "platform/host/desktop/sdl_pads.h"

#include <SDL.h>

#include <algorithm>
#include <bit>

#include "platform/text/sjis.h"

namespace platform {
namespace {

using Gamepad = std::unique_ptr<SDL_GameController, decltype([](auto* pad) { SDL_GameControllerClose(pad); })>;
using Joystick = std::unique_ptr<SDL_Joystick, decltype([](auto* stick) { SDL_JoystickClose(stick); })>;

// Pairs SDL's buttons with the bits of GamepadState. A button without a row here is never
// reported.
constexpr std::pair<SDL_GameControllerButton, uint16_t> gamepad_buttons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, gamepad_button::up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, gamepad_button::down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, gamepad_button::left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, gamepad_button::right},
    {SDL_CONTROLLER_BUTTON_START, gamepad_button::start},
    {SDL_CONTROLLER_BUTTON_BACK, gamepad_button::back},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, gamepad_button::left_thumb},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, gamepad_button::right_thumb},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, gamepad_button::left_shoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, gamepad_button::right_shoulder},
    {SDL_CONTROLLER_BUTTON_A, gamepad_button::a},
    {SDL_CONTROLLER_BUTTON_B, gamepad_button::b},
    {SDL_CONTROLLER_BUTTON_X, gamepad_button::x},
    {SDL_CONTROLLER_BUTTON_Y, gamepad_button::y},
};

GamepadState state_of(SDL_GameController* pad) {
  const auto axis = [&](SDL_GameControllerAxis which) { return SDL_GameControllerGetAxis(pad, which); };
  // SDL's vertical axes grow downwards, so the sign is turned. The negation is done in int, and
  // -32768 becomes 32768, which does not fit in 16 bits and is cut to 32767.
  const auto upward = [&](SDL_GameControllerAxis which) { return int16_t(std::min(-axis(which), INT16_MAX)); };
  // Scales SDL's trigger range of 0 to 32767 down to 0 to 255, multiplying first so that the
  // integer division keeps its precision: 16384 gives 127, and 32767 gives 255.
  const auto trigger = [&](SDL_GameControllerAxis which) { return uint8_t(axis(which) * UINT8_MAX / INT16_MAX); };
  GamepadState state{.left_trigger = trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT),
                     .right_trigger = trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT),
                     .left_x = axis(SDL_CONTROLLER_AXIS_LEFTX),
                     .left_y = upward(SDL_CONTROLLER_AXIS_LEFTY),
                     .right_x = axis(SDL_CONTROLLER_AXIS_RIGHTX),
                     .right_y = upward(SDL_CONTROLLER_AXIS_RIGHTY)};
  for (const auto& [button, bit] : gamepad_buttons) {
    if (SDL_GameControllerGetButton(pad, button)) state.buttons |= bit;
  }
  return state;
}

// The angle is the hat's place in the clockwise list times 4500 hundredths of a degree:
// SDL_HAT_RIGHT is at index 2 and gives 9000. A value outside the list, such as SDL_HAT_CENTERED,
// gives hat_centered.
int32_t hat_angle(uint8_t hat) {
  constexpr uint8_t clockwise[] = {SDL_HAT_UP,   SDL_HAT_RIGHTUP,  SDL_HAT_RIGHT, SDL_HAT_RIGHTDOWN,
                                   SDL_HAT_DOWN, SDL_HAT_LEFTDOWN, SDL_HAT_LEFT,  SDL_HAT_LEFTUP};
  constexpr int32_t eighth_turn = 4500;
  const auto* found = std::ranges::find(clockwise, hat);
  return found == std::end(clockwise) ? hat_centered : int32_t(found - clockwise) * eighth_turn;
}

JoystickState state_of(SDL_Joystick* stick) {
  JoystickState state;
  // Here and below the smaller of the device's count and the array's size is the limit. Surplus
  // controls are dropped, and entries without a control keep their default.
  for (int i = 0; i < std::min<int>(SDL_JoystickNumAxes(stick), state.axes.size()); ++i) {
    state.axes[i] = SDL_JoystickGetAxis(stick, i);
  }
  for (int i = 0; i < std::min<int>(SDL_JoystickNumHats(stick), state.hats.size()); ++i) {
    state.hats[i] = hat_angle(SDL_JoystickGetHat(stick, i));
  }
  for (int i = 0; i < std::min<int>(SDL_JoystickNumButtons(stick), state.buttons.size()); ++i) {
    state.buttons[i] = SDL_JoystickGetButton(stick, i);
  }
  return state;
}

DeviceType type_of(SDL_Joystick* stick) {
  switch (SDL_JoystickGetType(stick)) {
    case SDL_JOYSTICK_TYPE_GAMECONTROLLER: return DeviceType::Gamepad;
    case SDL_JOYSTICK_TYPE_WHEEL: return DeviceType::Wheel;
    case SDL_JOYSTICK_TYPE_FLIGHT_STICK: return DeviceType::Flight;
    case SDL_JOYSTICK_TYPE_THROTTLE: return DeviceType::Supplemental;
    // Also takes in the devices that SDL cannot classify.
    default: return DeviceType::Joystick;
  }
}

JoystickId id_of(SDL_Joystick* stick) { return std::bit_cast<JoystickId>(SDL_JoystickGetGUID(stick)); }

JoystickInfo info_of(SDL_Joystick* stick) {
  // SDL may return null for the name and for the path. The path falls back to the name, and the
  // name to an empty string, since a null must not reach the conversion.
  const char* name = SDL_JoystickName(stick);
  const char* path = SDL_JoystickPath(stick);
  return {.id = id_of(stick),
          .name = sjis::from_utf8(name ? name : ""),
          .instance_name = sjis::from_utf8(path   ? path
                                           : name ? name
                                                  : ""),
          .type = type_of(stick),
          .axes = SDL_JoystickNumAxes(stick),
          .buttons = SDL_JoystickNumButtons(stick),
          .hats = SDL_JoystickNumHats(stick),
          .firmware_revision = SDL_JoystickGetFirmwareVersion(stick),
          .hardware_revision = SDL_JoystickGetProductVersion(stick),
          .driver_version = SDL_COMPILEDVERSION};
}

class SdlPads final : public Pads {
 public:
  // Members are destroyed only after this body has run, so the handles are let go by hand first;
  // otherwise they would be closed after SDL has quit. The subsystem is left alone if it never
  // started.
  ~SdlPads() override {
    gamepads_ = {};
    joysticks_.clear();
    if (started_.value_or(false)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  std::optional<GamepadState> read_gamepad(int port) override {
    refresh();
    // The checked at() comes first and throws for a port out of range, so the plain index after it
    // is in bounds.
    return gamepads_.at(port) ? std::optional(state_of(gamepads_[port].get())) : std::nullopt;
  }

  std::vector<JoystickInfo> joysticks() override {
    refresh();
    std::vector<JoystickInfo> infos;
    for (const Joystick& stick : joysticks_) infos.push_back(info_of(stick.get()));
    return infos;
  }

  std::optional<JoystickState> read_joystick(const JoystickId& id) override {
    refresh();
    // The first open joystick with this id answers.
    for (const Joystick& stick : joysticks_) {
      if (id_of(stick.get()) == id) return state_of(stick.get());
    }
    return std::nullopt;
  }

 private:
  static bool start() {
    // Hints must be set before the subsystem starts. This one keeps SDL from taking over the
    // signals for interrupt and termination.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // SDL has no window to be in front.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    // State is polled, so no events are needed. With them off, SDL no longer updates the devices
    // by itself, and refresh must do so.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    return true;
  }

  void refresh() {
    // Empty means not tried yet. A failed start is remembered as false and not tried again; from
    // then on every question finds no devices.
    if (!started_) started_ = start();
    if (!*started_) return;
    SDL_JoystickUpdate();
    // Unplugged pads go before new ones are opened, so that a port freed now can be taken in the
    // same pass. The other pads keep their ports.
    for (Gamepad& pad : gamepads_) {
      if (pad && !SDL_GameControllerGetAttached(pad.get())) pad.reset();
    }
    std::erase_if(joysticks_, [](const Joystick& stick) { return !SDL_JoystickGetAttached(stick.get()); });
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
      // Device indices shift as devices come and go, so the instance id tells whether a device is
      // open already. One that failed to open is tried again at the next refresh.
      if (!SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device))) open(device);
    }
  }

  // SDL counts the openings of a device, so the joystick and the gamepad handle can each be closed
  // on their own. With no port free, the device is held as a joystick only.
  void open(int device) {
    if (SDL_Joystick* stick = SDL_JoystickOpen(device)) joysticks_.emplace_back(stick);
    const auto port = std::find(gamepads_.begin(), gamepads_.end(), nullptr);
    if (port != gamepads_.end() && SDL_IsGameController(device)) port->reset(SDL_GameControllerOpen(device));
  }

  std::optional<bool> started_;
  std::array<Gamepad, gamepad_ports> gamepads_;
  std::vector<Joystick> joysticks_;
};

}  // namespace

std::unique_ptr<Pads> make_sdl_pads() { return std::make_unique<SdlPads>(); }

}  // namespace platform
