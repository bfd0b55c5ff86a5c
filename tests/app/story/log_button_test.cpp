#include <fmt/format.h>

#include "app/support/tale_test.h"
#include "base/settings/options.h"
#include "platform/host/host.h"
#include "platform/math/measure.h"
#include "scenario/buttons/button_set.h"
#include "scenario/buttons/window_buttons.h"
#include "scenario/hooks.h"
#include "scenario/message/message_window.h"
#include "script/variables/variables.h"

namespace {

class LogButton : public TaleTest {
 protected:
  LogButton() {
    WriteTale("function labels.top() for page = 1, 999 do SetVar('Page', page) narrate 'Some words to read.' end end");
    Play("wait 5");
  }

  static bool PointerOnLog() { return GetButtonRect(WindowButton::Log).contains(platform::host().input().pointer()); }
};

// Return decides the button under the pointer, which then steps off the bar, so that the next Return reads on. The
// backlog hides the window that the bar belongs to, and the pointer must leave the bar all the same.
TEST_F(LogButton, ReturnOnItOpensTheBacklogAndTheNextReturnAfterEscapeReadsOn) {
  const math::Point log = math::centre(GetButtonRect(WindowButton::Log));
  Play(fmt::format("move {} {}\nwait 2", log.x, log.y));
  for (const bool glide : {true, false}) {
    CursorAutoMove = glide;
    SCOPED_TRACE(glide ? "gliding" : "jumping");
    Play(fmt::format("move {} {}\nwait 5\nkey Return\nwait 30", log.x, log.y));
    ASSERT_TRUE(IsBacklogOpen());
    EXPECT_FALSE(PointerOnLog());

    const int page = GetVar("Page");
    Play("key Escape\nwait 30\nkey Return\nwait 30");
    EXPECT_FALSE(IsBacklogOpen());
    EXPECT_EQ(GetVar("Page"), page + 1);
  }
}

// A disabled button uses the Return that it refuses; an enabled one whose action fails lets the page read on.
TEST_F(LogButton, ReturnOnARefusedButtonReadsOnOnlyWhenTheButtonWasEnabled) {
  const auto menu_hook = WindowButtonHooks.ToggleSystemMenu;
  WindowButtonHooks.ToggleSystemMenu = [] { return false; };
  struct Case {
    WindowButton button;
    bool reads_on;
  };
  for (const auto [button, reads_on] : {Case{WindowButton::Menu, true}, Case{WindowButton::QuickLoad, false}}) {
    SCOPED_TRACE(static_cast<int>(button));
    ASSERT_FALSE(GetButtonRect(button).empty());
    ASSERT_EQ(IsButtonEnabled(button), reads_on);
    const math::Point centre = math::centre(GetButtonRect(button));
    Play(fmt::format("move {} {}\nwait 5", centre.x, centre.y));
    const int page = GetVar("Page");
    Play("key Return\nwait 30");
    EXPECT_EQ(GetVar("Page"), reads_on ? page + 1 : page);
  }
  WindowButtonHooks.ToggleSystemMenu = menu_hook;
}

}  // namespace
