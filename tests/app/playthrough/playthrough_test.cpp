#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/support/game_test.h"
#include "base/process/process_stack.h"
#include "battle/command/manual_phase.h"
#include "battle/command/move_selector.h"
#include "battle/grid/cursor_store.h"
#include "battle/port/port.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "device/support/pictures.h"
#include "frontend/overlay/overlay_stack.h"
#include "frontend/title/title_items.h"
#include "frontend/title/title_process.h"
#include "menu/menu2/grid/menu2.h"
#include "menu/menu2/widget/widgets.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_list.h"
#include "scenario/save/slot_table.h"
#include "script/stack/scripts.h"

using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;
using namespace velmo::battle;
using phase::manual::manual_phase_t;
using velmo::grid::grid_i;

/// The sample as it ships, from its archive, played by keys alone from the title into the battle. What the game shows
/// is read only to know when to press what.
class PlayThrough : public GameTest {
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

  // The battle, by the keys: the cursor to a unit and Enter, the cursor to a cell and Enter, a skill from the menu,
  // the cursor to the target and Enter, and yes; Escape at the top opens the turn menu.

  static manual_phase_t* Phase() {
    const auto battle = port::find_battle();
    return battle ? dynamic_cast<manual_phase_t*>(battle->current_phase.get()) : nullptr;
  }

  static std::string Task() {
    manual_phase_t* phase = Phase();
    return !phase || phase->tasks().empty() ? "" : phase->tasks().back()->name();
  }

  bool BattleEnded() { return game.log().find("The garden battle ended: ") != std::string::npos; }

  void Step(std::string_view key, int frames = 4) {
    Play("key " + std::string(key) + "\nwait " + std::to_string(frames));
  }

  /// Waits until the player may choose, or the battle is over.
  void AwaitTask(std::string_view name) {
    int tries = 0;
    // Outside the player's phase Enter only reads on, through what the units say between the turns.
    for (; tries < 400 && !BattleEnded() && Task() != name; ++tries) Play(Phase() ? "wait 5" : "key Return\nwait 10");
    if (tries == 400) {
      const auto battle = port::find_battle();
      Shot("playthrough-stall");
      ADD_FAILURE() << "awaiting " << name << ": task '" << Task() << "' phase "
                    << (battle && battle->current_phase ? typeid(*battle->current_phase).name() : "none");
    }
  }

  std::array<std::optional<grid_i>, 4> key_steps_;

  /// The arrow keys move the cursor as the camera looks, so each key's step is learnt from what it did last.
  void MoveCursorTo(grid_i goal) {
    static constexpr std::array<const char*, 4> keys{"Right", "Left", "Down", "Up"};
    for (int steps = 0; steps < 60 && Phase() && Phase()->cursor()->cell() != goal; ++steps) {
      const grid_i at = Phase()->cursor()->cell();
      const auto closer = [&](size_t key) {
        return key_steps_[key] && Distance(at + *key_steps_[key], goal) < Distance(at, goal);
      };
      size_t key = 0;
      while (key < keys.size() && !closer(key)) ++key;
      if (key == keys.size()) {
        key = 0;
        while (key < keys.size() && key_steps_[key]) ++key;
        if (key == keys.size()) return;
      }
      Step(keys[key]);
      const grid_i now = Phase()->cursor()->cell();
      key_steps_[key] = grid_i{now.x - at.x, now.y - at.y};
    }
  }

  void ChooseCell(grid_i cell) {
    MoveCursorTo(cell);
    Step("Return", 10);
  }

  static menu2::CMenu2* FrontMenu() { return dynamic_cast<menu2::CMenu2*>(menu2::GetWidgets().Front()); }

  /// Picks the row of the menu in front whose label holds the text; false when there is none.
  bool ChooseEntry(std::string_view label) {
    menu2::CMenu2* menu = FrontMenu();
    if (!menu) return false;
    int row = -1;
    for (int i = 0; i < 20 && row < 0; ++i) {
      const menu2::CMenu2Item* item = menu->GetItem({0, i});
      if (item && item->label.find(label) != std::string::npos) row = i;
    }
    if (row < 0) return false;
    for (int steps = 0; steps < 20 && menu->GetCursor().row != row; ++steps)
      Step(menu->GetCursor().row < row ? "Down" : "Up");
    Step("Return", 10);
    return true;
  }

  static std::vector<std::shared_ptr<unit::unit_t>> Units(int32_t side) {
    std::vector<std::shared_ptr<unit::unit_t>> found;
    port::find_battle()->units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
      if (unit->side == side && unit->logical()->alive) found.push_back(unit);
    });
    return found;
  }

  static int Distance(grid_i a, grid_i b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

  /// The unit walks towards the leader of the other side, and strikes whoever stands beside it where it stops, the
  /// leader first and the weakest then.
  void Act(const std::shared_ptr<unit::unit_t>& unit, const std::shared_ptr<unit::unit_t>& leader) {
    AwaitTask("top");
    if (BattleEnded()) return;
    ChooseCell(unit->get_cell());
    AwaitTask("move");
    const auto* move = dynamic_cast<phase::manual::move_selector_t*>(Phase()->tasks().back().get());
    ASSERT_TRUE(move) << Task();
    grid_i best = unit->get_cell();
    std::shared_ptr<unit::unit_t> target;
    int best_score = 1 << 30;
    for (const grid_i cell : move->reachable()) {
      for (const auto& foe : Units(2)) {
        if (Distance(cell, foe->get_cell()) != 1) continue;
        const int score = (foe == leader ? 0 : 1 + static_cast<int>(foe->logical()->current.hp)) * 100 +
                          Distance(cell, leader->get_cell());
        if (score < best_score) best_score = score, best = cell, target = foe;
      }
    }
    if (!target) {
      for (const grid_i cell : move->reachable()) {
        if (Distance(cell, leader->get_cell()) < Distance(best, leader->get_cell())) best = cell;
      }
    }
    ChooseCell(best);
    AwaitTask("command");
    if (target && ChooseEntry(unit->unit_id == 10 ? "Lantern Tap" : unit->unit_id == 20 ? "Rake Sweep" : "Pounce")) {
      AwaitTask("destination");
      ChooseCell(target->get_cell());
      if (ChooseEntry("Yes")) return;
      Step("Escape", 10);
      Step("Escape", 10);
    }
    ChooseEntry("Wait");
  }

  /// Old Moss, whose fall wins the battle.
  static std::shared_ptr<unit::unit_t> Leader() {
    for (const auto& foe : Units(2))
      if (foe->unit_id == 1020) return foe;
    return nullptr;
  }

  /// Every unit of the party acts.
  void PlayTurn() {
    AwaitTask("top");
    for (const auto& unit : Units(1)) {
      const auto leader = Leader();
      if (!leader || BattleEnded()) return;
      Act(unit, leader);
    }
    AwaitTask("top");
  }

  /// Escape at the top opens the turn menu, whose first row ends the turn.
  void EndTurn() {
    Step("Escape", 10);
    ASSERT_TRUE(ChooseEntry("End turn"));
  }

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
  // The battle's cursor goes to the cell under a pointer in the window whenever the camera moves, so the keys alone
  // steer it only with the pointer outside.
  Play("move -20 -20");
  PlayTurn();
  TakeScreenshot("battle");
  EndTurn();
  // The others' turn, and the party's next, which begins with what the sprites say.
  PlayUntil([] { return port::find_battle()->half_turns >= 3; }, "wait 10");
  Play("wait 60");
  Shot("playthrough-second-turn");
  EXPECT_THAT(Complaints(), testing::IsEmpty());

  Play("key Alt+F4\nwait 20\nkey Return\nwait 10");
  EXPECT_FALSE(game.running());
}

}  // namespace
