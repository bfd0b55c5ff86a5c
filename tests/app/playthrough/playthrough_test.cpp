#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/playthrough/battle_by_keys.h"
#include "app/support/game_test.h"
#include "base/process/process_stack.h"
#include "battle/port/port.h"
#include "battle/system/system.h"
#include "device/support/pictures.h"
#include "frontend/overlay/overlay_stack.h"
#include "frontend/title/title_items.h"
#include "frontend/title/title_process.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_list.h"
#include "scenario/save/slot_table.h"
#include "script/stack/scripts.h"

using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;
using namespace velmo::battle;

/// The sample as it ships, from its archive, played by keys alone from the title into the battle. What the game shows
/// is read only to know when to press what.
class PlayThrough : public BattleByKeys<GameTest> {
 protected:
  PlayThrough() {
    for (const char* name : {"game00.pak", "doc"}) {
      fs::copy(fs::path(PACKED_GAME) / name, folder.program() / name, fs::copy_options::recursive);
    }
    UseOwnInstallation();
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

  static bool InLabel(std::string_view label) { return GetCurrentScriptLabel() == label; }
  static bool Asked() { return ActiveMenuWindow != nullptr; }
  static bool AtTitle() { return IsTopProcess(title_process_name) && TitleScreen && !TitleScreen->places.empty(); }

  /// Print, the screenshot key. With VANTORIA_SHOTS set the picture is kept there under the name.
  void TakeScreenshot(std::string_view name) {
    const auto before = Screenshots();
    Play("key PrintScreen\nwait 2");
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
};

TEST_F(PlayThrough, FromTheTitleThroughTheStoryAndTheCampIntoTheBattle) {
  PlayUntil(AtTitle);
  Play("wait 60");
  Shot("playthrough-title");
  Play("key Return");
  PlayUntil([] { return InLabel("workshop"); });
  for (int page = 0; page < 12; ++page) Play("key Return\nwait 4");
  Shot("playthrough-workshop");
  HurryUntil([] { return InLabel("gate") && Asked(); });
  Play("wait 120");
  TakeScreenshot("story");

  // A save at the question from the system menu, and its load.
  constexpr int slot = 1;
  Play("key F6\nwait 30\nkey Return\nwait 20\nkey Down\nwait 10\nkey Return\nwait 10\nkey Return\nwait 40");
  ASSERT_TRUE(IsSlotUsed(slot));
  EXPECT_EQ(SaveSlotTable()[slot].header.Title(), "The garden gate");
  Play("key Escape\nwait 20\nkey F6\nwait 30\nkey Down\nkey Return\nwait 30\nkey Down\nwait 20");
  ASSERT_TRUE(IsOverlayOpen(OverlayKind::LoadMenu));
  Play("key Return\nkey Return");
  // It goes on from the page before the question.
  PlayUntil([] { return !IsOverlayMenuOpen() && InLabel("gate"); });
  Play("wait 60");
  Shot("playthrough-loaded");
  ReadUntil([] { return InLabel("gate") && Asked(); });

  Answer(1);
  HurryUntil([] { return InLabel("camp") && FindGameMenu("Input") != nullptr; });
  SignTheBook();
  Play("wait 120");
  TakeScreenshot("camp");
  Answer(3);
  ReadUntil([] { return port::find_battle() != nullptr; });
  PlayTurn();
  // The party's second turn begins with what the sprites say, and then waits for the player.
  ASSERT_EQ(HalfTurns(), 3u);
  Play("wait 60");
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
  EXPECT_THAT(Complaints(), testing::IsEmpty());

  Play("key Alt+F4\nwait 20\nkey Return\nwait 10");
  EXPECT_FALSE(game.running());
}

}  // namespace
