/*
 * Plays the sample game from its title screen by keyboard, pad and mouse: new game, saves and
 * loads, the extras, the staff roll and the ways to quit. PlayUntil waits for a state of the
 * game's globals, and a fixed wait then lets the screen settle before the next keys or picture.
 * The long test plays the story in another process first and then goes on here with the files that
 * run has left. The other tests start from the title and look at one path each.
 */
#include "app/support/game_test.h"
#include "base/files/file_access.h"
#include "base/process/process_stack.h"
#include "device/sound/music/music.h"
#include "device/support/pictures.h"
#include "frontend/flows/restart_quit.h"
#include "frontend/overlay/overlay_stack.h"
#include "frontend/saves/save_screen.h"
#include "frontend/staff/staff_roll.h"
#include "frontend/title/extras_flags.h"
#include "frontend/title/title_items.h"
#include "frontend/title/title_process.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_list.h"
#include "scenario/message/message_window.h"
#include "scenario/picture/scene_visuals.h"
#include "scenario/save/slot_table.h"
#include "scenario/save/slots.h"
#include "scenario/save/thumbnail.h"
#include "script/host/script_error.h"
#include "script/stack/scripts.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

// Slots count from 0. The damaged slot is 3, which leaves slot 2 free between the two for the copy
// made later.
constexpr int second_slot = 1;
constexpr int damaged_slot = 3;

class FrontEnd : public GameTest {
 protected:
  // A title process on top is not enough, since its screen may not exist yet or may still have no
  // places for the cursor to stand on.
  void AwaitTitle() {
    PlayUntil([] { return IsTopProcess(title_process_name) && TitleScreen && !TitleScreen->places.empty(); });
    Play("wait 20");
  }

  // An open overlay would take the keys meant for the story, so the label alone does not count as
  // being there.
  static bool InStory(std::string_view label) {
    return IsTopProcess(script_process_name) && GetCurrentScriptLabel() == label && !IsOverlayMenuOpen();
  }

  void Shot(std::string_view name) { SaveShot(game.picture(), name); }

  /// New game, a save from the system menu, back to the title, a load of that save, and the chapter to its end.
  void PlayTheFirstRun() {
    // An ASSERT that fails leaves just this function, so the caller has to check the outcome of
    // the whole run.
    AwaitTitle();
    Shot("title");
    Play("key Return");
    PlayUntil([] { return InStory("workshop"); });
    Play("wait 120");
    Shot("new-game");

    Play("key F6\nwait 30");
    ASSERT_TRUE(IsOverlayOpen(OverlayKind::SystemMenu));
    ASSERT_TRUE(FindProcessByName("SystemMenu"));
    Shot("system-menu");
    // The one Down goes from the first slot to second_slot, which the next check expects to be
    // used.
    Play("key Return\nwait 20\nkey Down\nwait 10\nkey Return\nwait 10\nkey Return\nwait 40");
    EXPECT_TRUE(IsSlotUsed(second_slot));
    EXPECT_FALSE(IsSaveLoadMenuOpen()) << "a save from the system menu closes its screen";

    Play("key Down\nkey Down\nkey Return\nwait 20");
    EXPECT_TRUE(IsMessageBoxOpen());
    Shot("return-to-title");
    Play("key Return");
    AwaitTitle();
    EXPECT_FALSE(IsOverlayMenuOpen());

    Play("key Down\nkey Return\nwait 30\nkey Down\nwait 20");
    ASSERT_TRUE(IsOverlayOpen(OverlayKind::LoadMenu));
    Shot("load-screen");
    const auto thumbnail = LoadThumbnail(second_slot);
    ASSERT_TRUE(thumbnail);
    EXPECT_THAT(thumbnail->text, StartsWith("Above the village"));
    Play("key Return\nkey Return");
    PlayUntil([] { return InStory("workshop"); });
    EXPECT_FALSE(TitleProcess());

    // Ctrl is held while the story runs on and let go at a menu, so that the choice is made with
    // plain keys.
    Play("down Ctrl");
    PlayUntil([] { return ActiveMenuWindow != nullptr; });
    Play("up Ctrl\nwait 20\nkey Down\nkey Return\ndown Ctrl");
    // At the camp: the name that Kohaku has written, and on without a stop.
    PlayUntil([] { return FindGameMenu("Input") != nullptr; });
    Play("up Ctrl\nwait 20\nkey Return\nwait 5\nkey Up\nkey Return\ndown Ctrl");
    // An active window alone could still be the one of the Input menu. The empty GameMenuList
    // shows that this menu is gone.
    PlayUntil([] { return ActiveMenuWindow != nullptr && GameMenuList.empty(); });
    Play("up Ctrl\nwait 20\nkey Down\nkey Down\nkey Down\nkey Return\ndown Ctrl");
    EndTheBattle(1);
    PlayUntil([] { return IsTopProcess(title_process_name); });
    Play("up Ctrl");
    AwaitTitle();
    EXPECT_TRUE(FindFlag("ending")) << "the chapter's end unlocks the staff roll";
    EXPECT_EQ(ScriptErrorCount, 0);
  }
};

TEST_F(FrontEnd, ATitleWithExtrasThatStayUnlockedAStaffRollAndAQuitThatAsks) {
  // A process of its own gives the first run its own globals, so whatever the second run finds
  // unlocked or saved has come from files.
  ASSERT_TRUE(RunInAnotherProcess([this] { PlayTheFirstRun(); })) << "the first run failed";

  // The second run, by pad: a damaged slot beside the good one, and the extras, where the staff roll is still unlocked.
  folder.write(SaveSlotPath(damaged_slot), std::string_view("not a save"));
  AwaitTitle();
  EXPECT_TRUE(FindFlag("ending"));
  // Three Downs lead from slot 0 to slot 3, the damaged one, which is also the slot deleted next.
  Play("pad Down\npad A\nwait 30\npad Down\npad Down\npad Down\nwait 20");
  ASSERT_TRUE(IsOverlayOpen(OverlayKind::LoadMenu));
  EXPECT_TRUE(IsSlotUsed(second_slot));
  // The file exists, but a slot whose content is no save does not count as used.
  EXPECT_FALSE(IsSlotUsed(damaged_slot));
  Shot("load-damaged");
  Play("pad A\nwait 10\npad A\nwait 10\npad Up\npad A\nwait 20");
  EXPECT_FALSE(FindFile(SaveSlotPath(damaged_slot))) << "deleted";
  // Two Ups go from slot 3 back to the good save in slot 1. After the copy is chosen, the last
  // Down goes on to slot 2 as its target.
  Play("pad Up\npad Up\npad A\nwait 10\npad Down\npad A\nwait 10\npad Down\npad A\nwait 20");
  EXPECT_TRUE(IsSlotUsed(second_slot + 1)) << "copied";
  EXPECT_EQ(SaveSlotTable()[second_slot + 1].header.Title(), "The lamplighter's workshop");
  Play("pad B\nwait 20");
  EXPECT_FALSE(IsOverlayMenuOpen());
  Play("pad Down\npad A\nwait 30");
  ASSERT_EQ(TitleScreen->items.size(), 5u);
  EXPECT_TRUE(TitleScreen->items[1].IsAvailable()) << TitleScreen->items[1].label;
  Shot("extras");

  Play("pad A");
  PlayUntil([] { return FindProcessByName(staff_roll_process_name) != nullptr; });
  Play("wait 300");
  // The cast trusts the process name, as no type is checked here. A null pointer stays null
  // through it and is caught by the next line.
  const auto* roll = static_cast<const CStaffProcess*>(FindProcessByName(staff_roll_process_name));
  ASSERT_TRUE(roll);
  // Time() counts seconds and MusicElapsed() milliseconds, hence the division; the two may lie a
  // tenth of a second apart.
  EXPECT_NEAR(roll->Time(), MusicElapsed() / 1000.0, 0.1) << "the roll follows the music";
  Shot("staff-roll");
  Play("key Escape\nwait 10");
  EXPECT_TRUE(FindProcessByName(staff_roll_process_name)) << "the first roll cannot be skipped";
  PlayUntil([] { return IsTopProcess(title_process_name); }, "wait 10");

  // By mouse: the pictures, of which the chapter showed all three, and then the way out.
  Play("wait 30\nclick 160 378\nwait 30");
  ASSERT_TRUE(ActiveMenuWindow);
  EXPECT_EQ(ActiveMenuWindow->ItemCount(), 3);
  Shot("extras-pictures");
  Play("key Down\nkey Down\nkey Return");
  // The script on top shows that the picture's scene has begun, and the single backlog entry that
  // its message has been put up.
  PlayUntil([] { return GetScriptFileFromTop(0) == "title_cg" && GetMessageWindow().Backlog().size() == 1; });
  Play("wait 60");
  Shot("extras-picture");
  Play("key Return");
  PlayUntil([] { return IsTopProcess(title_process_name); });
  Play("wait 30\nclick 160 378\nwait 30\nkey Escape\nwait 10");
  EXPECT_TRUE(TitleScreen->cancelled);
  Play("click 140 446\nwait 20\nclick 140 446\nwait 20");
  EXPECT_TRUE(IsEndMessageBoxOpen());
  Shot("quit");
  Play("key Return\nwait 10");
  EXPECT_FALSE(game.running());
}

TEST_F(FrontEnd, NoToTheTitlesQuitByReturnLeavesTheTitleAsItWas) {
  constexpr int32_t quit_item = 4;
  AwaitTitle();
  // The cursor is not an index into items: it picks an entry of places, and that entry is the
  // index of the item whose value is compared.
  const auto on_quit = [] {
    return TitleScreen->items[TitleScreen->places[static_cast<size_t>(TitleScreen->cursor)]].value == quit_item;
  };
  // The limit of eight steps makes a title without a reachable Quit fail the assertion below and
  // not loop forever.
  for (int steps = 0; steps < 8 && !on_quit(); ++steps) Play("key Down\nwait 6");
  ASSERT_TRUE(on_quit());
  Play("key Return\nwait 20");
  ASSERT_TRUE(IsMessageBoxOpen());
  Play("key Down\nwait 6\nkey Return\nwait 20");
  EXPECT_FALSE(IsOverlayMenuOpen()) << "the Return that said no does not pick Quit again";
  EXPECT_TRUE(game.running());
}

TEST_F(FrontEnd, AGameThatStartsAfterAQuitMayQuitAgain) {
  for (int run = 1; run <= 2; ++run) {
    if (run == 2) {
      // The second game starts in the same process, so a flag that the first quit left set would
      // show up as a missing question or an early end.
      game.finish();
      ASSERT_TRUE(Start());
    }
    AwaitTitle();
    QuitFlow();
    Play("wait 10");
    ASSERT_TRUE(IsEndMessageBoxOpen()) << "run " << run;
    Play("key Return\nwait 10");
    EXPECT_FALSE(game.running()) << "run " << run;
  }
}

TEST_F(FrontEnd, TheTitlesScriptKeepsWhatItShowsBeneathTheTitle) {
  AwaitTitle();
  Play("key Return\nwait 10");
  ASSERT_TRUE(IsTopProcess(script_process_name));
  EXPECT_TRUE(FindLayer("title")) << "the title's own picture, which the new game fades from";
}

TEST_F(FrontEnd, TheLoadScreenAlsoOffersTheStorysAutomaticSaves) {
  AwaitTitle();
  Play("key Return");
  PlayUntil([] { return InStory("workshop"); });
  Play("down Ctrl");
  PlayUntil([] { return ActiveMenuWindow != nullptr; });  // the choice at the gate
  Play("up Ctrl\nwait 20\nkey Return\ndown Ctrl");
  // The second automatic slot is awaited as well, so that the first is the older of two saves and
  // loading it must lead back from the pond to the gate.
  PlayUntil([] { return GetCurrentScriptLabel() == "pond" && IsSlotUsed(first_auto_slot + 1); });
  Play("up Ctrl\nwait 20");
  ASSERT_EQ(SaveSlotTable()[first_auto_slot].header.Title(), "The garden gate");

  ASSERT_TRUE(OpenLoadMenu());
  // To the last row, the tenth automatic slot, and back up to the first.
  Play(
      "wait 20\nkey PageDown\nkey PageDown\nkey PageDown\nkey PageDown\nkey PageDown\nkey PageDown\nkey PageDown\nkey "
      "PageDown\nwait 10");
  // The cursor stands on the last automatic slot. With ten of them the loop sends nine Ups and
  // ends on the first.
  for (int row = last_auto_slot; row > first_auto_slot; --row) Play("key Up");
  Play("wait 10\nkey Return\nwait 10\nkey Return");
  PlayUntil([] { return InStory("gate"); });
  EXPECT_EQ(ScriptErrorCount, 0);
}

}  // namespace
