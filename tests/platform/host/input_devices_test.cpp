/*
 * Presses and releases keys on the input devices and compares the messages that reach a window.
 * Each message carries the modifiers that applied to it, and the tests deal with releases that
 * come late or not at all. Messages wait in the shared queue until the fixture's messages()
 * dispatches them to the window, which records them. Time comes from a virtual clock.
 */
#include "platform/host/input_devices.h"

#include <gmock/gmock.h>

#include "platform/host/virtual_clock.h"

using namespace platform;

namespace {

struct KeyMessage {
  uint32_t id;
  int64_t key;
  Modifiers modifiers;

  bool operator==(const KeyMessage&) const = default;
};

// Lets a failed comparison print the message in words.
void PrintTo(const KeyMessage& message, std::ostream* out) {
  const Modifiers& held = message.modifiers;
  *out << "message " << message.id << " of key " << message.key << " with" << (held.shift ? " Shift" : "")
       << (held.control ? " Ctrl" : "") << (held.alt ? " Alt" : "");
}

class Keyboard : public testing::Test {
 protected:
  void press(std::string_view name) { input.press_key(key_named(name).value(), ""); }
  void release(std::string_view name) { input.release_key(key_named(name).value()); }

  /// The key messages posted so far.
  std::vector<KeyMessage> messages() {
    // Clearing first means a call returns just what was posted since the last one.
    heard.clear();
    message_queue().dispatch_waiting();
    return heard;
  }

  VirtualClock clock;
  // The clock goes into use before the window and the devices are made, and members are destroyed
  // in reverse order, so it outlasts both.
  const ClockInUse in_use{clock};
  std::vector<KeyMessage> heard;
  const MessageTarget window{[this](const Message& message) {
    heard.push_back({message.id, message.wparam, message.modifiers});
    return 0;
  }};
  InputDevices input{window};
};

// A chord is fixed when its key goes down: the release still carries Ctrl although that was let go
// a second earlier. For the same reason Return ends with a system message after Alt is up.
TEST_F(Keyboard, AKeyLetGoAfterItsModifierStillEndsTheChordItWentDownIn) {
  press("Ctrl");
  press("PrintScreen");
  release("Ctrl");
  clock.advance(1);
  input.sample_keys();
  release("PrintScreen");
  const Modifiers control{.control = true};
  EXPECT_EQ(messages().back(), (KeyMessage{message_id::key_up, virtual_key::print_screen, control}));

  press("PrintScreen");
  release("PrintScreen");
  EXPECT_EQ(messages().back(), (KeyMessage{message_id::key_up, virtual_key::print_screen, {}}))
      << "The chord ends with its key.";

  press("Alt");
  press("Return");
  release("Alt");
  release("Return");
  const Modifiers alt{.alt = true};
  EXPECT_EQ(messages().back(), (KeyMessage{message_id::system_key_up, virtual_key::enter, alt}));
}

// The argument names the modifiers that are still held. Naming both changes nothing; naming Ctrl
// alone posts Alt's missing release, so that Return then arrives as an ordinary key with Ctrl.
TEST_F(Keyboard, AModifierWhoseReleaseWentElsewhereGoesUpWhenTheSystemSaysItIsNotHeld) {
  press("Alt");
  press("Ctrl");
  input.sample_keys();
  input.let_go_of_modifiers({.control = true, .alt = true});
  EXPECT_EQ(input.modifiers(), (Modifiers{.control = true, .alt = true})) << "What is held stays down.";

  input.let_go_of_modifiers({.control = true});
  press("Return");
  const Modifiers control{.control = true};
  const Modifiers both{.control = true, .alt = true};
  EXPECT_THAT(messages(), testing::ElementsAre(KeyMessage{message_id::system_key_down, virtual_key::alt, {.alt = true}},
                                               KeyMessage{message_id::system_key_down, virtual_key::control, both},
                                               KeyMessage{message_id::system_key_up, virtual_key::alt, both},
                                               KeyMessage{message_id::key_down, virtual_key::enter, control}));
  EXPECT_FALSE(input.sample_keys()[scan_code::left_alt]);
}

TEST_F(Keyboard, APointerMessageAfterTheSystemsWordCarriesNoModifierWhoseReleaseWentElsewhere) {
  press("Alt");
  press("PrintScreen");
  // This empties the queue, so that what follows holds just the messages from here on.
  messages();
  input.let_go_of_modifiers({});  // The window manager kept Alt's release; the pointer's own word says it is up.
  // PrintScreen is still down in its chord with Alt, yet the pointer's message must go by the
  // modifiers held now.
  input.move_pointer({5, 5}, {1, 0});
  const std::vector<KeyMessage> heard = messages();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), (KeyMessage{message_id::mouse_move, 0, {}}));
}

}  // namespace
