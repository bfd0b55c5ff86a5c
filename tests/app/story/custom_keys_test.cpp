/*
 * Stores a player's key bindings before the game starts and checks what the bound keys do in a
 * running tale. The fixture's constructor writes the bindings, and Begin then writes and starts
 * the tale, so the order of the two matters.
 */
#include <fmt/format.h>

#include <array>
#include <cstring>

#include "app/support/tale_test.h"
#include "base/settings/registry.h"
#include "platform/host/keys.h"
#include "scenario/message/message_window.h"
#include "script/variables/variables.h"

namespace {

/// The player has bound J to slot 1, K to slot 4, L to slot 5 and S to slot 6.
class CustomKeys : public TaleTest {
 protected:
  CustomKeys() {
    std::array<uint32_t, 12> keys{};
    keys[1] = scan_code::j;
    keys[4] = scan_code::k;
    keys[5] = scan_code::l;
    keys[6] = scan_code::s;
    // The setting is the raw array, 12 × 4 = 48 bytes, with the slot's number as the index.
    platform::Bytes bytes(sizeof(keys));
    std::memcpy(bytes.data(), keys.data(), sizeof(keys));
    WriteRegistryValue(RegistryHive::Product, "custom", "KeyCustom", platform::Setting::binary(bytes));
  }

  void Begin(std::string_view first = "") {
    // Page is set before the narration, so it holds the number of the page on screen.
    WriteTale(fmt::format(
        "function labels.top() {} while true do for page = 1, 999 do SetVar('Page', page) narrate 'Words.' end end end",
        first));
    Play("wait 5");
  }

  static int Page() { return GetVar("Page"); }
};

TEST_F(CustomKeys, TheBoundKeysTurnThePage) {
  Begin();
  int page = 1;
  for (const char* key : {"J", "K", "S"}) {
    Play(fmt::format("key {}\nwait 5", key));
    EXPECT_EQ(Page(), ++page) << key;
  }
  Play("key L\nwait 5");
  EXPECT_EQ(Page(), page) << "the cancel key turns no page";
}

TEST_F(CustomKeys, TheCancelKeyCancelsAPageAndClosesTheBacklog) {
  // The script asks for the cancel input directly after the page ends, and so learns how that page
  // was ended.
  Begin("_SetCancelLabel 'back' narrate 'Leave?' SetVar('Cancelled', _IsCancelInput() and 1 or 0)");
  Play("key L\nwait 5");
  EXPECT_EQ(GetVar("Cancelled"), 1);
  Play("key Return\nwait 5\nkey Return\nwait 5\nwheel 1\nwait 20");
  ASSERT_TRUE(IsBacklogOpen());
  Play("key L\nwait 20");
  EXPECT_FALSE(IsBacklogOpen());
  Play("wheel 1\nwait 20\nkey J\nwait 20");
  EXPECT_FALSE(IsBacklogOpen()) << "the first slot hides the window, and closes the backlog too";
}

}  // namespace
