/*
 * Plugs virtual devices into SDL and reads them back through Pads. Each test plugs its device in
 * twice, to show that it is gone after unplugging and returns to the same port or identity.
 */
#include "platform/host/desktop/sdl_pads.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

/// A device of SDL's own making, which stays plugged in for as long as this lives.
class VirtualPad {
 public:
  VirtualPad(Pads& pads, SDL_JoystickType type) {
    device_ = SDL_JoystickAttachVirtual(type, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 1);
    pads.joysticks();  // Opens it.
    // SDL finds a joystick by its instance only once it is open, so the call above must come
    // first.
    stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
  }
  ~VirtualPad() { SDL_JoystickDetachVirtual(device_); }

  SDL_Joystick* stick = nullptr;

 private:
  int device_;
};

class SdlPads : public testing::Test {
 protected:
  void SetUp() override {
    // A real pad could take port 0 or the first place in the list, which the tests expect for
    // their own.
    if (!pads->joysticks().empty()) GTEST_SKIP() << "A real pad is plugged in.";
  }

  const std::unique_ptr<Pads> pads = make_sdl_pads();
};

TEST_F(SdlPads, AGamepadComesBackToItsPort) {
  for (int plugging = 0; plugging < 2; ++plugging) {
    EXPECT_FALSE(pads->read_gamepad(0));
    const VirtualPad pad(*pads, SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    SDL_JoystickSetVirtualButton(pad.stick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    // SDL counts up as negative. Turned round, -32768 would be 32768, which doesn't fit 16 bits,
    // so 32767 is expected.
    SDL_JoystickSetVirtualAxis(pad.stick, SDL_CONTROLLER_AXIS_LEFTY, INT16_MIN);
    SDL_JoystickSetVirtualAxis(pad.stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, INT16_MAX);

    const auto state = pads->read_gamepad(0);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->buttons, gamepad_button::b);
    EXPECT_EQ(state->left_y, 32767);
    EXPECT_EQ(state->right_trigger, 255);
  }
}

TEST_F(SdlPads, AJoystickComesBackUnderItsIdentity) {
  std::optional<JoystickId> id;
  for (int plugging = 0; plugging < 2; ++plugging) {
    {
      const VirtualPad pad(*pads, SDL_JOYSTICK_TYPE_FLIGHT_STICK);
      // The identity is taken in the first round and must still find the device in the second.
      if (!id) id = pads->joysticks().at(0).id;
      SDL_JoystickSetVirtualHat(pad.stick, 0, SDL_HAT_LEFTDOWN);

      const auto state = pads->read_joystick(*id);
      ASSERT_TRUE(state);
      // The hat is given in hundredths of a degree clockwise from up, so down and left is 225
      // degrees.
      EXPECT_EQ(state->hats[0], 22500);
    }
    EXPECT_FALSE(pads->read_joystick(*id));
  }
}

}  // namespace
}  // namespace platform
