/*
 * Exercises the message window through its shared state: which messages enter the backlog, how the
 * two slots are shown and hidden together, and how the font is loaded from the settings. The
 * window, its slots and the system flags belong to the process and are not local to a test, so
 * each test sets what it needs before it looks.
 */
#include "scenario/message/message_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/settings/font_offset.h"
#include "base/settings/registry.h"
#include "base/support/game_folder.h"
#include "platform/text/sjis.h"
#include "scenario/message/fade.h"
#include "scenario/message/slot.h"

using testing::ElementsAre;
using enum SlotState;

namespace {

// Blank text is kept only if it has a voice, and nothing is kept while the backlog is off. The
// text that was added first is filed last, because it waits for the commit; it then still carries
// the name set at the start, not that of the voiced message. The second commit finds nothing
// pending and adds no empty entry.
TEST(MessageWindow, KeepsOnlyMessagesWithSomethingToSay) {
  CMessageWindow& window = GetMessageWindow();
  window.SetName("Mira");
  window.AddText("unfinished");

  window.SetMessage("　 \t\r\n"_sjis);
  window.SetMessage(" ", "voiced", "mi001");
  SystemFlags.backlog_off = true;
  window.SetMessage("secret");
  SystemFlags.backlog_off = false;
  window.CommitToBacklog();
  window.CommitToBacklog();

  ASSERT_EQ(window.Backlog().size(), 2);
  EXPECT_EQ(window.Backlog()[0].name, "voiced");
  EXPECT_EQ(window.Backlog()[1].name, "Mira");
  EXPECT_THAT(window.Backlog()[1].texts, ElementsAre("unfinished"));
}

// Hiding turns a shown window into a remembered one, and showing brings it back if two windows are
// in use; otherwise the other one is closed. Hiding also drops an older memory: with the current
// slot shown and the other only remembered, the other is closed. Hiding twice changes nothing, so
// both are still remembered.
TEST(MessageWindow, TwoWindowsRememberEachOther) {
  const struct {
    bool two_windows, show;
    std::pair<SlotState, SlotState> before, after;  // The current slot, and the other.
  } cases[] = {{true, true, {Closed, Remembered}, {Shown, Shown}},
               {false, true, {Closed, Remembered}, {Shown, Closed}},
               {true, false, {Shown, Shown}, {Remembered, Remembered}},
               {true, false, {Shown, Remembered}, {Remembered, Closed}},
               {true, false, {Remembered, Remembered}, {Remembered, Remembered}},
               {false, false, {Shown, Shown}, {Closed, Closed}}};
  for (const auto& c : cases) {
    SystemFlags.two_windows = c.two_windows;
    std::tie(CurrentSlot().state, OtherSlot().state) = c.before;
    c.show ? ShowMessageWindow(false) : HideMessageWindows(false);
    EXPECT_EQ(std::pair(CurrentSlot().state, OtherSlot().state), c.after) << &c - cases;
    // A fade begins at the level it is leaving. With its time set to 0 it stands at its end at
    // once.
    EXPECT_EQ(WindowFadeLevel(), c.show ? 0 : 255);
    WindowFadeTime = 0;
    EXPECT_EQ(WindowFadeLevel(), c.show ? 255 : 0);
  }
}

TEST(MessageWindow, TakesItsFontFromTheSettings) {
  const GameFolder folder;
  platform::LogFont chosen = InitLogFont(FontFamily::Arial, {.height = 40, .bold = true}).log_font;
  const platform::ByteView stored = platform::object_bytes(chosen);
  WriteRegistryValue(RegistryHive::Product, main_section, "MessageFont", platform::Setting::binary(stored));
  SetFontVerticalOffset("Arial", 0.25f);

  LoadMessageFont();
  // Changed only now, after the setting was written with 40: the face and the weight come from the
  // stored font, but the height becomes 22 whatever was stored. The 0.25 is looked up by the
  // face's name.
  chosen.height = 22;
  EXPECT_EQ(CurrentSlot().font, (SFontDesc{chosen, 0.25f, 3}));
}

// All 32 bytes of the field are letters, with no terminator. The last one gives way to it, which
// leaves 31.
TEST(MessageWindow, EndsAStoredFaceNameThatFillsItsField) {
  const GameFolder folder;
  platform::LogFont stored;
  stored.face_name.fill('A');
  WriteRegistryValue(RegistryHive::Product, main_section, "MessageFont",
                     platform::Setting::binary(platform::object_bytes(stored)));

  LoadMessageFont();
  EXPECT_EQ(MessageFont().log_font.face(), std::string(31, 'A'));
  EXPECT_EQ(MessageFont().log_font.face_name.back(), '\0');
}

}  // namespace
