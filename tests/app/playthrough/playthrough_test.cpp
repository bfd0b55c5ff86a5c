#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/playthrough/battle_by_keys.h"
#include "app/support/game_test.h"
#include "base/process/process_stack.h"
#include "battle/notice/notice.h"
#include "battle/phase/turn_phases.h"
#include "battle/port/port.h"
#include "battle/system/system.h"
#include "device/support/pictures.h"
#include "frontend/overlay/overlay_stack.h"
#include "frontend/staff/staff_roll.h"
#include "frontend/title/extras_flags.h"
#include "frontend/title/title_items.h"
#include "frontend/title/title_process.h"
#include "gamedata/player/user_dat.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_list.h"
#include "scenario/message/message_window.h"
#include "scenario/save/slot_table.h"
#include "script/stack/scripts.h"

using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;
using namespace velmo::battle;

/// The sample as it ships, from its archive, played by keys alone from the title into the battle. What the game shows
/// is read only to know when to press what.
///
/// Drawing takes nearly all the time of a frame on the software rasteriser, so only the frames just before a picture is
/// taken are drawn. The game runs the others just the same, but the thumbnails of its saves, and the picture that a
/// cross-fade starts from, show what was drawn last.
class PlayThrough : public BattleByKeys<GameTest> {
 protected:
  PlayThrough() {
    for (const char* name : {"game00.pak", "doc"}) {
      fs::copy(fs::path(PACKED_GAME) / name, folder.program() / name, fs::copy_options::recursive);
    }
    UseOwnInstallation();
    game.set_drawing(false);
  }

  /// Waits the frames, drawing the last of them for the picture that is taken next.
  void Settle(int frames) {
    constexpr int drawn_before_a_picture = 2;
    const int drawn = std::min(frames, drawn_before_a_picture);
    Play("wait " + std::to_string(frames - drawn));
    PlayDrawn("wait " + std::to_string(drawn));
  }

  void Shot(std::string_view name) { SaveShot(game.picture(), name); }

  /// Turns the pages with Enter until the condition holds.
  template <class Condition>
  void ReadUntil(Condition reached) {
    PlayUntil(reached, "key Return\nwait 4");
  }

  /// Holds Ctrl, which hurries through the pages, until the condition holds.
  template <class Condition>
  void HurryUntil(Condition reached) {
    Play("down Ctrl");
    PlayUntil(reached);
    Play("up Ctrl");
  }

  /// Answers the question on the screen with its row, by the arrow keys and Enter.
  void Answer(int32_t row) {
    Play("wait 20");
    for (int steps = 0; steps < 10 && ActiveMenuWindow && ActiveMenuWindow->current != row; ++steps) {
      Play(ActiveMenuWindow->current < row ? "key Down\nwait 4" : "key Up\nwait 4");
    }
    ASSERT_TRUE(ActiveMenuWindow && ActiveMenuWindow->current == row);
    Play("key Return\nwait 30");
  }

  /// Kohaku's book: the name that she has written, and on to the camp's question of four answers.
  void SignTheBook() {
    const size_t signed_before = Count(game.log(), "Name entered: ミラ");
    Play("wait 20\nkey Return\nwait 5\nkey Up\nkey Return\nwait 30");
    EXPECT_EQ(Count(game.log(), "Name entered: ミラ"), signed_before + 1);
    ReadUntil([] { return InLabel("camp") && Asked() && ActiveMenuWindow->ItemCount() == 4; });
  }

  static size_t Count(std::string_view text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  // The rows of the system menu, and the values of the title's items.
  static constexpr int save_row = 0, load_row = 1, title_row = 2;
  static constexpr int32_t continue_item = 2, extras_item = 3, quit_item = 4, staff_roll_item = 11, back_item = 13;

  static bool InLabel(std::string_view label) { return GetCurrentScriptLabel() == label; }
  static bool Asked() { return ActiveMenuWindow != nullptr; }
  static bool AtTitle() { return IsTopProcess(title_process_name) && TitleScreen && !TitleScreen->places.empty(); }

  /// Print, the screenshot key. With VANTORIA_SHOTS set the picture is kept there under the name.
  void TakeScreenshot(std::string_view name) {
    const auto before = Screenshots();
    PlayDrawn("key PrintScreen\nwait 2");
    const auto after = Screenshots();
    ASSERT_EQ(after.size(), before.size() + 1) << "Print saves a picture";
    if (const char* shots = std::getenv("VANTORIA_SHOTS")) {
      for (const fs::path& file : after) {
        if (!std::ranges::count(before, file))
          fs::copy_file(file, fs::path(shots) / (std::string(name) + ".jpg"), fs::copy_options::overwrite_existing);
      }
    }
  }

  std::vector<fs::path> Screenshots() const {
    std::vector<fs::path> files;
    const fs::path ss = folder.user() / "HalvenWorks" / "Vantoria" / "ss";
    if (fs::exists(ss))
      for (const auto& entry : fs::directory_iterator(ss)) files.push_back(entry.path());
    return files;
  }

  /// Moves the title's cursor to the item that stores the value, and picks it.
  void PickTitleItem(int32_t value) {
    Play("wait 20");
    const auto on_item = [&] {
      const TitleData& title = *TitleScreen;
      return title.items[title.places[static_cast<size_t>(title.cursor) % title.places.size()]].value == value;
    };
    for (int steps = 0; steps < 8 && !on_item(); ++steps) Play("key Down\nwait 6");
    ASSERT_TRUE(on_item()) << value;
    Play("key Return\nwait 30");
  }

  /// The newest page of the story holds the text.
  static bool Showing(std::string_view text) {
    const auto& backlog = GetMessageWindow().Backlog();
    return !backlog.empty() && std::ranges::any_of(backlog.back().texts, [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  }

  /// Opens the system menu and picks its row: save, load, title, quit or back.
  void SystemMenu(int row) {
    Play("key F6\nwait 30");
    ASSERT_TRUE(IsOverlayOpen(OverlayKind::SystemMenu));
    for (int step = 0; step < row; ++step) Play("key Down\nwait 4");
    Play("key Return\nwait 30");
  }

  /// Saves into the slot from the system menu, which stays open after the save, and closes the menu.
  void SaveFromTheSystemMenu(int slot, std::string_view title) {
    ASSERT_NO_FATAL_FAILURE(SystemMenu(save_row));
    PickSlot(slot);
    ASSERT_TRUE(IsSlotUsed(slot));
    EXPECT_EQ(SaveSlotTable()[slot].header.Title(), title);
    Play("key Escape\nwait 20");
    EXPECT_FALSE(IsOverlayMenuOpen());
  }

  /// In the save or load screen that is open, the slot by the arrow keys, and Enter, and yes.
  void PickSlot(int slot) {
    for (int step = 0; step < slot; ++step) Play("key Down\nwait 10");
    Play("key Return\nwait 10\nkey Return\nwait 40");
  }

  /// From the title by New game through the story, a save and its load, the choice and the camp, into the battle.
  void ReachTheBattle() {
    PlayUntil(AtTitle);
    Settle(60);
    Shot("playthrough-title");
    Play("key Return");
    PlayUntil([] { return InLabel("workshop"); });
    for (int page = 0; page < 11; ++page) Play("key Return\nwait 4");
    Play("key Return\nwait 2");
    Settle(2);
    Shot("playthrough-workshop");
    HurryUntil([] { return InLabel("gate") && Asked(); });
    Settle(120);
    TakeScreenshot("story");

    // A save at the question from the system menu, and its load.
    constexpr int slot = 1;
    ASSERT_NO_FATAL_FAILURE(SaveFromTheSystemMenu(slot, "The garden gate"));
    ASSERT_NO_FATAL_FAILURE(SystemMenu(load_row));
    ASSERT_TRUE(IsOverlayOpen(OverlayKind::LoadMenu));
    PickSlot(slot);
    // It goes on from the page before the question.
    PlayUntil([] { return !IsOverlayMenuOpen() && InLabel("gate"); });
    Settle(60);
    Shot("playthrough-loaded");
    ReadUntil([] { return InLabel("gate") && Asked(); });

    Answer(1);
    HurryUntil([] { return InLabel("camp") && FindGameMenu("Input") != nullptr; });
    ASSERT_NO_FATAL_FAILURE(SignTheBook());
    Settle(120);
    TakeScreenshot("camp");
    Answer(3);
    ReadUntil([] { return port::find_battle() != nullptr; });
  }

  /// The battle played by keys, turn after turn as the garden's plan says, until it is decided; the win, and its
  /// rewards.
  void WinTheBattle() {
    money_before_ = velmo::get_user_data()->money();
    PlayTurn();
    // The party's second turn begins with what the sprites say, and then waits for the player.
    ASSERT_EQ(HalfTurns(), 3u);
    Settle(60);
    EXPECT_EQ(HalfTurns(), 3u);
    EXPECT_EQ(Task(), "top");
    TakeScreenshot("battle");
    // A command there: the first of the party is picked, and stepping back leaves her free to act.
    const auto first = Units(1).front();
    ChooseCell(first->get_cell());
    EXPECT_EQ(Task(), "move");
    Step("Escape", 10);
    EXPECT_EQ(Task(), "top");
    EXPECT_EQ(HalfTurns(), 3u);

    constexpr int most_turns = 12;
    for (int turn = 2; turn <= most_turns && !Decided(); ++turn) ASSERT_NO_FATAL_FAILURE(PlayTurn());
    ASSERT_TRUE(Decided()) << "the battle is decided within " << most_turns << " turns";

    // The result, and then each reward at the stage texts' height.
    PlayUntil([this] { return Decided(); }, "wait 5");
    const auto battle = port::find_battle();
    ASSERT_TRUE(battle && dynamic_cast<phase::win_close_phase_t*>(battle->current_phase.get())) << "won";
    // The coins come last among the rewards.
    const auto coins_shown = [] {
      const notice::kind_t* rewards = notice::find_kind(notice::kind::stage_texts);
      return rewards && !rewards->banner.expired() && rewards->shown.text.view().starts_with("Found ");
    };
    PlayUntil(coins_shown, "wait 2");
    money_gained_ = battle->settlement.result.money_gained;
    EXPECT_GT(money_gained_, 0);
    EXPECT_EQ(notice::find_kind(notice::kind::stage_texts)->shown.text.view(),
              "Found " + std::to_string(money_gained_) + " coins");
    Settle(30);
    TakeScreenshot("rewards");
    PlayUntil([this] { return BattleEnded(); }, "wait 10");
    EXPECT_THAT(game.log(), HasSubstr("The garden battle ended: 1"));
  }

  /// The story by the pond after the win, a save there from the system menu, back to the title and a load of it from
  /// there, and on to the chapter's end, which unlocks the staff roll and goes back to the title.
  void ReadTheStoryAfterTheBattle() {
    PlayUntil([] { return InLabel("relit") && Showing("Every lantern is lit again!"); }, "key Return\nwait 10");
    Settle(60);
    TakeScreenshot("after-the-battle");

    constexpr int slot = 2;
    ASSERT_NO_FATAL_FAILURE(SaveFromTheSystemMenu(slot, "Every lantern lit"));
    ASSERT_NO_FATAL_FAILURE(SystemMenu(title_row));
    ASSERT_TRUE(IsMessageBoxOpen()) << "a return to the title asks first";
    Play("key Return");
    PlayUntil(AtTitle);
    ASSERT_NO_FATAL_FAILURE(PickTitleItem(continue_item));
    ASSERT_TRUE(IsOverlayOpen(OverlayKind::LoadMenu));
    PickSlot(slot);
    // It goes on from the page at which it was saved, with the money that the battle brought.
    PlayUntil([] { return !IsOverlayMenuOpen() && InLabel("relit"); });
    EXPECT_EQ(velmo::get_user_data()->money(), money_before_ + money_gained_);
    ReadUntil([] { return Showing("Every lantern is lit again!"); });
    ReadUntil([] { return InLabel("ending") && Showing("End of chapter one."); });
    EXPECT_THAT(game.log(), HasSubstr("Money after the garden: " + std::to_string(money_before_ + money_gained_)));
    Settle(60);
    Shot("playthrough-chapter-end");
    ReadUntil(AtTitle);
    EXPECT_TRUE(FindFlag("ending")) << "the staff roll is unlocked";
  }

  /// The extras' staff roll, played to its end; back at the title's first items.
  void WatchTheStaffRoll() {
    ASSERT_NO_FATAL_FAILURE(PickTitleItem(extras_item));
    ASSERT_NO_FATAL_FAILURE(PickTitleItem(staff_roll_item));
    PlayUntil([] { return FindProcessByName(staff_roll_process_name) != nullptr; });
    Settle(600);
    TakeScreenshot("staff-roll");
    PlayUntil([] { return FindProcessByName(staff_roll_process_name) == nullptr; }, "wait 30");
    PlayUntil(AtTitle);
    ASSERT_NO_FATAL_FAILURE(PickTitleItem(back_item));
  }

  /// The title's Quit, which asks first.
  void QuitFromTheTitle() {
    ASSERT_NO_FATAL_FAILURE(PickTitleItem(quit_item));
    ASSERT_TRUE(IsMessageBoxOpen());
    Play("key Return\nwait 30");
    EXPECT_FALSE(game.running());
  }

  /// The log's lines that tell of an error or of something not found.
  std::vector<std::string> Complaints() {
    std::vector<std::string> found;
    const std::regex complaint("error|not found", std::regex::icase);
    std::istringstream lines(game.log());
    for (std::string line; std::getline(lines, line);) {
      if (std::regex_search(line, complaint)) found.push_back(line);
    }
    return found;
  }

  int32_t money_before_ = 0;
  int32_t money_gained_ = 0;
};

TEST_F(PlayThrough, TheChapterByKeysFromTheTitleToItsEndAndTheStaffRollAndOutByTheTitle) {
  ASSERT_NO_FATAL_FAILURE(ReachTheBattle());
  ASSERT_NO_FATAL_FAILURE(WinTheBattle());
  ASSERT_NO_FATAL_FAILURE(ReadTheStoryAfterTheBattle());
  ASSERT_NO_FATAL_FAILURE(WatchTheStaffRoll());
  ASSERT_NO_FATAL_FAILURE(QuitFromTheTitle());
  EXPECT_THAT(Complaints(), testing::IsEmpty()) << "up to the end, the quit's too";
}

}  // namespace
