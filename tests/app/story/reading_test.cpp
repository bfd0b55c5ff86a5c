/*
 * Plays small generated tales and checks which input moves the story on and which must leave it
 * alone. Begin writes and starts a tale, and BeginPages builds on it with numbered pages, so that
 * the script variable "Page" tells how far the reader has come. Input goes in through Play, or
 * straight to the host where press and release must be apart. Several tests set options and system
 * flags between Play calls, since these act on the running game.
 */
#include <fmt/format.h>

#include "app/support/tale_test.h"
#include "base/process/process_stack.h"
#include "base/settings/options.h"
#include "device/input/input.h"
#include "frontend/overlay/overlay_stack.h"
#include "platform/host/host.h"
#include "platform/math/measure.h"
#include "scenario/buttons/button_bar.h"
#include "scenario/buttons/button_set.h"
#include "scenario/message/slot.h"
#include "scenario/message/text/reveal.h"
#include "scenario/message/voice_list.h"
#include "scenario/picture/create_visuals.h"
#include "scenario/picture/scene_visuals.h"
#include "script/variables/variables.h"

using testing::HasSubstr;

namespace {

class Reading : public TaleTest {
 protected:
  void Begin(std::string_view top) {
    WriteTale(fmt::format("function labels.top() {} while true do idle() end end", top));
    Play("wait 5");
  }

  /// Pages without end, counted in the variable "Page".
  void BeginPages(std::string_view first = "") {
    // The number is stored before the page is told, so it names the page now on screen and not the
    // last one finished.
    Begin(fmt::format("{} for page = 1, 999 do SetVar('Page', page) narrate 'Some words to read.' end", first));
  }

  static int Page() { return GetVar("Page"); }

  static std::string At(std::string_view verb, math::Point point) {
    return fmt::format("{} {} {}", verb, point.x, point.y);
  }
  static std::string At(std::string_view verb, WindowButton button) {
    return At(verb, math::centre(GetButtonRect(button)));
  }
};

TEST_F(Reading, EachAdvanceControlTurnsOnePage) {
  BeginPages();
  int page = 1;
  for (const char* input : {"key Return", "key Down", "key Num2", "click 500 200", "wheel -1", "pad A", "pad Down"}) {
    Play(fmt::format("{}\nwait 5", input));
    EXPECT_EQ(Page(), ++page) << input;
  }
}

TEST_F(Reading, AClickFirstCompletesTheTextButTheWheelGoesStraightOn) {
  BeginPages("_SetTextDrawTime(1)");
  Play("click 500 200");
  EXPECT_TRUE(AllGlyphsRevealed());
  EXPECT_EQ(Page(), 1);
  // The click leaves the completed page 1 for page 2. The wheel then goes on to page 3 although
  // page 2, at a second per glyph, has hardly begun.
  Play("click 500 200\nwheel -1\nwait 3");
  EXPECT_EQ(Page(), 3);
}

TEST_F(Reading, AHiddenWindowComesBackBeforeThePageTurns) {
  BeginPages();
  Play("rclick 500 200");
  EXPECT_FALSE(CurrentSlot().IsShown());
  // This Return is used up by showing the window again, so the page stays.
  Play("key Return");
  EXPECT_TRUE(CurrentSlot().IsShown());
  EXPECT_EQ(Page(), 1);
}

TEST_F(Reading, ThePadHidesTheWindowAndTogglesSkipping) {
  BeginPages();
  Play("pad B\nwait 5");
  EXPECT_FALSE(CurrentSlot().IsShown());
  Play("pad B\nwait 5");
  EXPECT_TRUE(CurrentSlot().IsShown());
  EXPECT_EQ(Page(), 1);

  // Without this option skipping would stop at pages not yet read, and these are all new.
  MsgSkipUnseen = 1;
  Play("pad Y\nwait 10\npad Y\nwait 5");
  const int reached = Page();
  EXPECT_GT(reached, 5);
  Play("wait 10");
  EXPECT_EQ(Page(), reached);
}

TEST_F(Reading, WithACancelLabelTheHideKeysEndThePage) {
  Begin("_SetCancelLabel 'back' narrate 'Leave?' SetVar('Cancelled', _IsCancelInput() and 1 or 0)");
  Play("key Escape");
  EXPECT_EQ(GetVar("Cancelled"), 1);
}

TEST_F(Reading, WaitsRunOutAndOnlyAnInterruptibleOneYieldsToAClick) {
  // The first wait takes 60 frames and ignores the click. The second could last until the timer
  // has gone on by 60, but a click ends it, and flag 22 then makes Page 2 instead of -1.
  Begin(R"(wait(1) SetVar('Page', 1)
           _strict_wait(GetTimer() + 60, true) idle() SetVar('Page', _GetSystemFlag(22) and 2 or -1))");
  Play("click 500 200\nwait 52");
  EXPECT_EQ(Page(), 0);
  Play("wait 10");
  EXPECT_EQ(Page(), 1);
  Play("click 500 200");
  EXPECT_EQ(Page(), 2);
}

TEST_F(Reading, AutoModeWaitsForTheVoice) {
  Begin("_SetSystemFlag(3, true) _playvoice 'To01' narrate 'Hm.' SetVar('Page', 2)");
  MsgAutoInterval = 1000;
  while (IsVoicePlaying()) Play("wait 1");
  // The interval of 1000 milliseconds, 60 frames, starts when the voice ends: 55 frames are too
  // few and 70 are enough.
  Play("wait 55");
  EXPECT_EQ(Page(), 0);
  Play("wait 15");
  EXPECT_EQ(Page(), 2);
}

TEST_F(Reading, OnlyControlSkipsUnreadPagesAndNotWhileLatchedOrForbidden) {
  BeginPages();
  // Nothing has been read before, so F3 finds no page that it may skip.
  Play("key F3\nwait 3");
  SystemFlags.ctrl_latch = true;
  Play("down Ctrl\nwait 3\nup Ctrl");
  SystemFlags.skip_forbidden = true;
  Play("down Ctrl\nwait 3");
  EXPECT_EQ(Page(), 1);
  SystemFlags.skip_forbidden = false;
  // Ctrl is still down from before. Once skipping is allowed it turns one page a frame, from 1 to
  // 5 in four frames.
  Play("wait 4");
  EXPECT_EQ(Page(), 5);
}

TEST_F(Reading, AButtonActsOnItsOwnClickAndNeverTurnsThePage) {
  BeginPages();
  platform::InputDevices& mouse = platform::host().input();
  Play(At("move", WindowButton::Log));
  mouse.press_button(mouse_button::left);
  // Pressed on one button and released on another, the mouse sets off neither.
  Play("wait 2\n" + At("move", WindowButton::Auto));
  mouse.release_button(mouse_button::left);
  Play("wait 2");
  EXPECT_FALSE(IsBacklogOpen() || SystemFlags.auto_mode);

  SystemFlags.backlog_forbidden = true;
  // The frame before the click lets the button take up the new flag.
  Play("wait 1\n" + At("click", WindowButton::Log));
  EXPECT_EQ(ButtonOf(WindowButton::Log).sprite->GetAnimationName(), "LOG_DISABLE");
  EXPECT_FALSE(IsBacklogOpen());

  Play(At("click", WindowButton::Auto));
  EXPECT_TRUE(SystemFlags.auto_mode);
  EXPECT_EQ(Page(), 1);
}

TEST_F(Reading, TheKeysWalkRoundTheBar) {
  BeginPages();
  CursorAutoMove = 0;
  // The keys go from Skip to QuickLoad, back to Skip and on to Auto, where Return decides. The
  // pointer is moved along with the choice and leaves the bar after it.
  Play("move 0 570\nkey Left");
  EXPECT_EQ(ButtonOf(WindowButton::Skip).state, ButtonState::Over);
  Play("key Left");
  EXPECT_TRUE(GetButtonRect(WindowButton::QuickLoad).contains(platform::host().input().pointer()));
  Play("key Right\nkey Right\nkey Return");
  EXPECT_TRUE(SystemFlags.auto_mode);
  EXPECT_FALSE(GetButtonRect(WindowButton::Auto).contains(platform::host().input().pointer()));
  EXPECT_EQ(Page(), 1);
}

// The press that closes the system menu is not read again by the story beneath it in the same frame.
TEST_F(Reading, ThePressThatClosesTheSystemMenuLeavesThePageAsItWas) {
  BeginPages();
  // Return would turn the page and Escape would hide the window if the story read them too, so
  // both the page and the window are checked.
  for (const char* close : {"key Down\nkey Down\nkey Down\nkey Down\nkey Return", "key Escape", "key Space"}) {
    Play("key F6\nwait 20");
    ASSERT_TRUE(IsOverlayMenuOpen());
    Play(fmt::format("{}\nwait 20", close));
    EXPECT_FALSE(IsOverlayMenuOpen()) << close;
    EXPECT_EQ(Page(), 1) << close;
    EXPECT_TRUE(CurrentSlot().IsShown()) << close;
  }
}

TEST_F(Reading, TheBarSlidesAwayFromAnAbsentPointer) {
  BeginPages();
  MsgBtnAutoHide = 1;
  // The bar goes out while the pointer is away. It needs more than 8 frames to come back, and the
  // button lights up within 4 more.
  Play("move 500 100\nwait 15\n" + At("move", WindowButton::Auto) + "\nwait 8");
  EXPECT_FALSE(IsButtonBarInPlace());
  Play("wait 4");
  EXPECT_EQ(ButtonOf(WindowButton::Auto).state, ButtonState::Over);
}

TEST_F(Reading, LinksAreChosenByPointerAndKeysAndHoldTheScript) {
  // The position comes from the group, 7 / 4 - 1.5 = 0.25 and 9 / 4 - 1.5 = 0.75, so the order in
  // which pairs yields the two does not matter.
  Begin(R"(for group, name in pairs{[7] = 'a', [9] = 'b'} do
             _sprite('dibo', name, group / 4 - 1.5, 0.5, '', false)
             _setlink(name, group, 'STANDARD', 'AUTO', 'AUTO_END', '', '')
           end
           _startlink(false, '') idle() SetVar('Page', GetVar 'Code'))");
  Play("wait 1\nkey Escape");
  Play(At("move", math::centre(FindSprite("a")->bounds)));
  EXPECT_EQ(FindSprite("a")->GetAnimationName(), "AUTO");
  Play("key Right\nkey Return");
  EXPECT_EQ(FindSprite("a")->GetAnimationName(), "STANDARD");
  // The choice is made, but the script is held for a while yet. When it goes on, Code holds 9, the
  // group of the chosen link.
  EXPECT_EQ(Page(), 0);
  Play("wait 60");
  EXPECT_EQ(Page(), 9);
}

TEST_F(Reading, ACopyOfALinkFinishesItsLeadInByItself) {
  Begin(R"(_sprite('dibo', 'a', 0.5, 0.5, '', false) _setlink('a', 1, 'STANDARD', 'AUTO', 'AUTO_END', 'AUTO_BEGIN', '')
           _startlink(false, ''))");
  Play("wait 1");
  Play(At("move", math::centre(FindSprite("a")->bounds)));
  const CSprite* copy = CreateSprite("copy", "#a");
  ASSERT_EQ(copy->GetAnimationName(), "AUTO_BEGIN");
  // With the original gone, only the copy itself can bring its animation from the lead-in to AUTO.
  ReleaseVisual("a");
  Play("wait 60");
  EXPECT_EQ(copy->GetAnimationName(), "AUTO");
}

TEST_F(Reading, ABattleTakesTheWindowAwayButNotThePictures) {
  struct Battle : CProcess {
    Battle() : CProcess("Battle") {}
  };
  BeginPages("_layer('gate', '', 0, 0, 0, 0, -1, -1, -1)");
  CProcess* script = GetTopProcess();
  StartProcess<Battle>();
  // The battle is now the top process, so the script beneath it is updated by hand.
  script->Update(0.01);
  EXPECT_FALSE(CurrentSlot().frame);
  EXPECT_TRUE(FindLayer("BG"));
}

TEST_F(Reading, AMissingPictureOrVoiceIsLoggedAndTheStoryGoesOn) {
  // Both commands must return to the script, or it would never reach the first page.
  BeginPages("scenery('nowhere', nil, 0) SetVar('Played', _playvoice 'Mi99' and 1 or 0)");
  Play("key Shift+PrintScreen");
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(GetVar("Played"), 0);
  for (const char* text : {"nowhere", "Mi99", "|- Script \"start\" [top]"}) EXPECT_THAT(folder.log(), HasSubstr(text));
}

}  // namespace
