/*
 * Plays the player's phase through simulated mouse, keyboard and pad input and judges it mostly by
 * the name of the task on top of the phase's stack. The usual path is "top", "move", "command",
 * "destination", "confirm"; stepping back pops towards "top", and from there opens "turn". The
 * helpers give one input and then run a frame, so the phase has seen it before the next check,
 * while walks and strikes need further frames. A phase counts as over once the battle's current
 * phase is no longer the one the fixture holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/settings/options.h"
#include "battle/command/command_selector.h"
#include "battle/command/destination_selector.h"
#include "battle/command/manual_phase.h"
#include "battle/command/move_selector.h"
#include "battle/devtools/map_viewer.h"
#include "battle/grid/cursor_store.h"
#include "battle/hud/grid_lines.h"
#include "battle/notice/notice.h"
#include "battle/phase/commander.h"
#include "battle/support/battle_scene.h"
#include "battle/unit/logical.h"
#include "device/cursor/cursor_glide.h"
#include "device/support/pictures.h"
#include "menu/balloon/balloon.h"
#include "menu/menu2/grid/menu2.h"
#include "menu/menu2/widget/widgets.h"
#include "vlib/object/pre_shared.h"

namespace {

using namespace velmo::battle;
using phase::manual::manual_phase_t;
using velmo::grid::grid_i;

// These are kind ids, not unit serials: the enemy is placed with Tobin's id too, so an id alone
// does not tell the two apart.
constexpr int32_t mira = 10, tobin = 20;
constexpr int32_t lantern_tap = 0x01000001;

/// Mira and Tobin against one of Tobin's kind on the garden, in the player's phase, with every frame drawing the
/// menus too.
class CommandPhase : public BattleScene {
 protected:
  // The frame callback is set before Create and Run, so that the frames they may run draw the
  // menus as well.
  CommandPhase() : BattleScene({640, 360}) {
    WritePicture("bmp\\frame5.png", platform::Image({32, 16}, argb::white));
    player.frame = [](double step) {
      // In the game's order: the menus read the frame's input before the processes run.
      menu2::GetWidgets().Advance(step);
      // The old marks go before the new drawing, so a frame shows just the balloons drawn in it.
      CBalloon::ClearDrawnMarks();
      UpdateProcesses(step, TopProcessName());
      DrawTopProcess();
      menu2::GetWidgets().DrawAll();
      menu2::GetWidgets().NextDrawFrame();
      GlideCursor(step);
    };
    Create();
    mira_unit = Place(1, mira, {5, 4});
    tobin_unit = Place(1, tobin, {8, 3});
    enemy = Place(2, tobin, {6, 6});
    Run();
    // A click aims at a projected cell, so the tests need a known camera that has the units in
    // view.
    LookAt(velmo::grid::to_world({6, 5}, 0), 0.9f, 34);
    player.move({-20, -20});  // Off the window, where it moves no cursor.
    // The fixture keeps its own pointer to the phase, which stays valid after the battle has moved
    // on and lets the tests notice that.
    phase = velmo::pre_shared::make<manual_phase_t>(*battle);
    phase::set_phase(*battle, phase);
    Frame(2);
    PassBanners();
  }

  // These settings are globals that outlive the fixture; left changed, they would alter the tests
  // that run later in the same process.
  ~CommandPhase() override {
    BattleAutoNext = 1;
    CursorAutoMove = true;
    developer::move_range_flag = developer::command_flag = false;
  }

  /// As a player without a mouse: the menus lead no pointer, which stays off the window.
  void KeysOnly() { CursorAutoMove = false; }

  /// The name of the task on top, or "" for none.
  std::string Top() const { return phase->tasks().empty() ? "" : phase->tasks().back()->name(); }

  // Null when the stack is empty or its top is of another type. The stack owns the task, so the
  // pointer must not be used once that task is popped; callers check Top() first and then use the
  // result without a null check.
  template <class Task>
  Task* TopAs() const {
    return phase->tasks().empty() ? nullptr : dynamic_cast<Task*>(phase->tasks().back().get());
  }

  // The pixel is worked out from the view as it is now, so a camera still in motion can carry the
  // cell away from under a later click.
  void Click(grid_i cell) {
    player.click(PixelOf(cell));
    Frame();
  }

  void Key(const char* key) {
    player.tap(key);
    Frame();
  }

  /// The first phase shows the stage's texts before it takes input.
  void PassBanners() {
    // The bound turns a banner that stays for ever into a failed check in the test rather than a
    // hang.
    for (int frames = 0; frames < 600 && Top() == "banner"; ++frames) Frame();
  }

  /// Lets motions and menus settle.
  void Settle(int frames = 60) { Frame(frames); }

  // The cell must lie on the grid, as the result of cell_at is used unchecked. Fractions of a
  // pixel are dropped.
  static math::Point PixelOf(grid_i c) {
    const math::Vector3 pixel = velmo::renderer::frame_capture.project(velmo::grid::cell_at(c)->centre);
    return {static_cast<int32_t>(pixel.x), static_cast<int32_t>(pixel.y)};
  }

  // These share ownership, so a unit removed from the battle lives on until its pointer here is
  // reset.
  std::shared_ptr<unit::unit_t> mira_unit, tobin_unit, enemy;
  // Holds the phase under test even when it has ended; a test that plays another turn must put the
  // new phase here.
  std::shared_ptr<manual_phase_t> phase;
};

TEST_F(CommandPhase, TheMouseMovesAUnitUndoesTheMoveAndAttacks) {
  EXPECT_EQ(Top(), "top");
  Click({5, 4});
  ASSERT_EQ(Top(), "move");
  const std::vector<grid_i> reach = TopAs<phase::manual::move_selector_t>()->reachable();
  EXPECT_TRUE(std::ranges::find(reach, grid_i{6, 5}) != reach.end());
  EXPECT_TRUE(std::ranges::find(reach, grid_i{6, 6}) == reach.end()) << "the enemy's cell";
  EXPECT_TRUE(std::ranges::find(reach, grid_i{5, 4}) != reach.end()) << "staying is a move too";
  SaveShot(Frame(), "command_move_range");

  // The unit's own cell changes with the click, while the figure still has to walk; the command
  // menu opens after that, hence the Settle before the check.
  Click({6, 5});
  EXPECT_EQ(mira_unit->get_cell(), (grid_i{6, 5}));
  Settle();
  ASSERT_EQ(Top(), "command") << "after the walk";
  SaveShot(Frame(), "command_menu");

  const int32_t facing = 2;                            // As placed.
  player.click(PixelOf({6, 6}), mouse_button::right);  // A right click steps back, as Escape does.
  Settle();
  EXPECT_EQ(Top(), "move");
  EXPECT_EQ(mira_unit->get_cell(), (grid_i{5, 4})) << "the move is undone";
  EXPECT_EQ(mira_unit->cell, (grid_i{5, 4})) << "and the figure stands there again";
  EXPECT_EQ(mira_unit->facing, facing);

  Click({6, 5});
  Settle();
  ASSERT_EQ(Top(), "command");
  const auto* menu = TopAs<phase::manual::command_selector_t>();
  ASSERT_FALSE(menu->skills().empty());
  EXPECT_EQ(menu->skills().front().skill->id, lantern_tap);
  // Return takes the row the menu starts on, the first, which the check above has shown to be the
  // lantern tap.
  Key("Return");
  ASSERT_EQ(Top(), "destination");
  auto* destination = TopAs<phase::manual::destination_selector_t>();
  EXPECT_TRUE(destination->is_target({6, 6}));
  // Mira stands on (6, 5): (6, 6) is one step away and (6, 7) is two.
  EXPECT_FALSE(destination->is_target({6, 7})) << "a tap reaches only the neighbours";
  EXPECT_EQ(phase->cursor()->cell(), (grid_i{6, 6})) << "the cursor starts on the enemy";
  SaveShot(Frame(), "command_target_area");

  // Both values are read before the confirmation, since the action is counted in the same frame as
  // the key while the damage may come later in the strike.
  const float enemy_hp = enemy->logical()->vital().hp;
  const int32_t actions = battle->action_count;
  Click({6, 6});
  ASSERT_EQ(Top(), "confirm");
  Key("Return");
  EXPECT_EQ(battle->action_count, actions + 1) << "the command is carried out";
  for (int frames = 0; frames < 600 && Top() != "top"; ++frames) Frame();
  EXPECT_LT(enemy->logical()->vital().hp, enemy_hp) << "the tap hit";
  EXPECT_TRUE(phase->has_acted(*mira_unit));
  EXPECT_FALSE(mira_unit->logical()->abilities.active) << "Mira rests";
  EXPECT_EQ(Top(), "top");
  // With BattleAutoNext at 1 the cursor goes to the next unit but the stack stays on "top"; at 2,
  // as in the next test, that unit's move opens too.
  EXPECT_EQ(phase->cursor()->cell(), tobin_unit->get_cell()) << "the next unit is shown";
  Click({6, 5});
  EXPECT_EQ(Top(), "top") << "a unit that has acted is not chosen again";
}

TEST_F(CommandPhase, KeysAloneMoveAndWaitAndTheNextUnitStarts) {
  KeysOnly();
  BattleAutoNext = 2;
  // The cursor starts on the first unit that can act.
  EXPECT_EQ(phase->cursor()->cell(), (grid_i{5, 4}));
  Key("Return");
  ASSERT_EQ(Top(), "move");
  Key("Right");
  EXPECT_EQ(phase->cursor()->cell(), (grid_i{6, 4}));
  Key("Return");
  Settle();
  ASSERT_EQ(Top(), "command");
  // Leaving the command menu takes back the walk and returns to the choice of a cell; a second
  // Escape gives up the unit.
  Key("Escape");
  Settle();
  EXPECT_EQ(mira_unit->get_cell(), (grid_i{5, 4}));
  ASSERT_EQ(Top(), "move");
  Key("Escape");
  EXPECT_EQ(Top(), "top");

  Key("Return");
  Key("Return");  // Stays where she is.
  // She takes no step, so there is no walk to wait for.
  ASSERT_EQ(Top(), "command");
  // The skills fill the rows from 0 and the wait follows them: with three skills it is row 3,
  // three presses of Down from the top.
  const size_t wait_row = TopAs<phase::manual::command_selector_t>()->skills().size();
  for (size_t row = 0; row < wait_row; ++row) Key("Down");
  const int32_t actions = battle->action_count;
  Key("Return");
  Settle(10);
  EXPECT_EQ(battle->action_count, actions + 1) << "a wait is a command too";
  EXPECT_TRUE(phase->has_acted(*mira_unit));
  EXPECT_EQ(Top(), "move") << "Tobin's move begins by itself";
  EXPECT_EQ(phase->selected(), tobin_unit);
  for (const char* step : {"Return", "Return", "Return"}) Key(step);  // Stays, sweeps, aims.
  ASSERT_EQ(Top(), "confirm");
  Key("Return");
  EXPECT_EQ(battle->action_count, actions + 2);
  // Tobin was the last of the side to act, so the phase ends by itself when his sweep is done,
  // without the turn menu.
  for (int frames = 0; frames < 600 && battle->current_phase == phase; ++frames) Frame();
  EXPECT_NE(battle->current_phase, phase) << "once everybody has acted, the phase is over";
}

// Each turn's phase puts the cursor on its first unit and pans the camera there, under a pointer that may rest over
// the map; neither the resting pointer nor the moving view takes the cursor off the unit before Return picks it.
TEST_F(CommandPhase, ReturnAtOnceInTheNextTurnChoosesTheUnitThatItStartsWith) {
  KeysOnly();
  // With the menus leading no pointer, it rests exactly where the test puts it.
  player.move(PixelOf({7, 4}));
  Frame(3);
  ASSERT_EQ(phase->cursor()->cell(), (grid_i{7, 4})) << "the cursor follows the pointer";
  LookAt(velmo::grid::to_world({10, 8}, 0), 0.9f, 34);  // The other side's turn has looked elsewhere.
  phase = velmo::pre_shared::make<manual_phase_t>(*battle);
  phase::set_phase(*battle, phase);
  // Checked without a frame in between: with no banner pending, a new phase stands on "top" at
  // once.
  ASSERT_EQ(Top(), "top");
  Key("Return");
  ASSERT_EQ(Top(), "move");
  EXPECT_EQ(phase->selected(), mira_unit);
  Key("Escape");
  // Long enough for the pan to finish, so the view has moved under the resting pointer before the
  // cursor is checked.
  Frame(120);
  EXPECT_EQ(phase->cursor()->cell(), mira_unit->get_cell()) << "the camera has come to rest on her";
  player.move(PixelOf({6, 4}));
  Frame();
  EXPECT_EQ(phase->cursor()->cell(), (grid_i{6, 4})) << "and the pointer takes the cursor once it moves";
}

TEST_F(CommandPhase, ThePadChoosesAndStepsBack) {
  KeysOnly();
  constexpr uint32_t button_a = 0x1000, button_b = 0x2000;
  // The first button does what Return does and the second what Escape does, including opening the
  // turn menu when there is nothing left to step back from.
  const auto pad = [&](uint32_t button) {
    player.tap_pad(button);
    Frame();
  };
  pad(button_a);
  ASSERT_EQ(Top(), "move");
  pad(button_a);  // Her own cell.
  ASSERT_EQ(Top(), "command");
  pad(button_b);
  EXPECT_EQ(Top(), "move");
  pad(button_b);
  EXPECT_EQ(Top(), "top");
  pad(button_b);
  EXPECT_EQ(Top(), "turn");
}

TEST_F(CommandPhase, EndTurnEndsThePhaseAndTheMenuStepsBack) {
  Key("Escape");
  ASSERT_EQ(Top(), "turn");
  Key("Escape");
  EXPECT_EQ(Top(), "top");
  player.click(PixelOf({3, 2}), mouse_button::right);  // On no unit.
  Frame();
  ASSERT_EQ(Top(), "turn");
  SaveShot(Frame(), "command_turn_menu");
  // The menu starts on the entry that ends the turn, which works although neither unit has acted.
  Key("Return");
  Frame();
  EXPECT_NE(battle->current_phase, phase);
  // -3 is the result while the battle is undecided; the random test below plays on as long as it
  // holds.
  EXPECT_EQ(battle->result(), -3) << "the battle goes on";
}

TEST_F(CommandPhase, TheGridLinesShowWhenTheirSettingSays) {
  KeysOnly();
  const int32_t setting = BattleGridLine3;
  // Settings 0 and 1 show the lines just while a cell is being chosen, and 2 shows them on "top"
  // as well.
  const struct {
    int32_t setting;
    bool in_turn, choosing;
  } cases[] = {{0, false, true}, {1, false, true}, {2, true, true}};
  for (const auto& c : cases) {
    BattleGridLine3 = c.setting;
    battle->update_grid_lines();
    // The lines may not exist at all, which counts as not shown, so the pointer is tested first.
    const auto shown = [&] { return battle->grid_lines != nullptr && battle->grid_lines->drawing(); };
    EXPECT_EQ(shown(), c.in_turn) << "setting " << c.setting << ", the player's turn";
    Key("Return");
    ASSERT_EQ(Top(), "move");
    EXPECT_EQ(shown(), c.choosing) << "setting " << c.setting << ", choosing a cell";
    Key("Escape");
    ASSERT_EQ(Top(), "top");
  }
  phase->leave();
  Frame();
  EXPECT_EQ(battle->grid_lines, nullptr) << "none once the phase is over";
  BattleGridLine3 = setting;
}

TEST_F(CommandPhase, TheDeveloperSwitchesWidenTheMoveAndAddTheirEntries) {
  KeysOnly();
  Key("Return");
  ASSERT_EQ(Top(), "move");
  // Kept as a number, because Escape pops the selector that owns the list.
  const size_t normal = TopAs<phase::manual::move_selector_t>()->reachable().size();
  Key("Escape");
  // Set while no selector is open, so the one that Return opens next is built with them.
  developer::move_range_flag = developer::command_flag = true;
  Key("Return");
  ASSERT_EQ(Top(), "move");
  EXPECT_GT(TopAs<phase::manual::move_selector_t>()->reachable().size(), normal) << "the range no longer counts";
  Key("Return");
  ASSERT_EQ(Top(), "command");
  // With three skills, rows 0 to 2 are theirs, 3 is the wait and 4 the developer entry, four
  // presses of Down away.
  const size_t developer_row = TopAs<phase::manual::command_selector_t>()->skills().size() + 1;  // After the wait.
  for (size_t row = 0; row < developer_row; ++row) Key("Down");
  Key("Return");
  EXPECT_EQ(Top(), "developer");
}

TEST_F(CommandPhase, AMoveEndsOnNoCellThatAnotherUnitHolds) {
  KeysOnly();
  developer::move_range_flag = true;  // So that every cell is within range.
  Key("Return");
  ASSERT_EQ(Top(), "move");
  // A reference into the selector's own list, good for as long as no input pops that task.
  const std::vector<grid_i>& cells = TopAs<phase::manual::move_selector_t>()->reachable();
  EXPECT_NE(std::ranges::find(cells, mira_unit->get_cell()), cells.end()) << "it may stay";
  for (const grid_i held : {tobin_unit->get_cell(), enemy->get_cell()}) {
    EXPECT_EQ(std::ranges::find(cells, held), cells.end()) << held.x << ", " << held.y;
  }
}

TEST_F(CommandPhase, TheTurnMenuWaitsForTheTurnsBanner) {
  KeysOnly();
  // Posted before the phase is made, so that the phase finds it pending and begins with "banner"
  // rather than "top".
  velmo::battle::notice::post(*battle, velmo::battle::notice::kind::phase, "Turn 2", 1.5);
  phase = velmo::pre_shared::make<manual_phase_t>(*battle);
  phase::set_phase(*battle, phase);
  Key("Escape");
  EXPECT_EQ(Top(), "banner") << "no menu over the banner";
  Frame(20);
  SaveShot(Frame(), "command_turn_banner");
  PassBanners();
  EXPECT_FALSE(velmo::battle::notice::busy(velmo::battle::notice::kind::phase));
  // The Escape pressed during the banner was dropped, not saved up: otherwise the turn menu would
  // be open here.
  ASSERT_EQ(Top(), "top");
  Key("Escape");
  EXPECT_EQ(Top(), "turn");
}

TEST_F(CommandPhase, ASkillWithoutTheSpForItStaysInTheMenuGreyedAndIsRefusedWithAReason) {
  mira_unit->mp = 0;
  // The unit's derived values are cached, so without this the menu could still see the old SP.
  mira_unit->invalidate_logical(true);
  // Puts the command menu straight on the stack, passing over the choice of a cell.
  phase->push_task(
      velmo::pre_shared::make<phase::manual::command_selector_t>(*phase, mira_unit, mira_unit->get_cell(), 0), 0);
  Frame(2);
  ASSERT_EQ(Top(), "command");
  auto* menu = dynamic_cast<menu2::CMenu2*>(menu2::GetWidgets().Front());
  ASSERT_NE(menu, nullptr);
  int row = -1;
  // The row is found by its label, so the test does not depend on the order of the skills. GetItem
  // may give null, which the loop passes over.
  for (int r = 0; r < 20 && row < 0; ++r) {
    const menu2::CMenu2Item* item = menu->GetItem({0, r});
    if (item && item->label.starts_with("Glimmer")) row = r;
  }
  ASSERT_GE(row, 0) << "Glimmer costs 3 SP, which Mira lacks";
  const menu2::CMenu2Item& glimmer = *menu->GetItem({0, row});
  EXPECT_EQ(glimmer.balloonText, "Not enough SP.");
  EXPECT_NE(glimmer.colors[0], argb::white) << "greyed";
  menu->SetCursor({0, row});
  Key("Return");
  EXPECT_EQ(Top(), "command") << "refused: no target is asked for";
}

// Acting is remembered by the unit's serial, which is not used again, rather than by its address,
// which can be.
TEST_F(CommandPhase, AUnitThatComesAfterOneThatActedAndLeftHasNotActed) {
  phase->mark_acted(*tobin_unit);
  const uint64_t gone = tobin_unit->serial;
  battle->units->remove(tobin_unit.get());
  // Drops the fixture's own hold on the unit; while it lasted, the memory could not be freed for
  // the newcomer.
  tobin_unit.reset();
  Frame();
  // Made at once, it may well take the address of the unit that left.
  const auto newcomer = Place(1, tobin, {8, 3});
  EXPECT_NE(newcomer->serial, gone);
  EXPECT_FALSE(phase->has_acted(*newcomer));
}

TEST_F(CommandPhase, SelectingAUnitByItsIdMovesTheCursorToIt) {
  // No unit has the id 0, so nothing is selected and the call says so.
  EXPECT_FALSE(phase->select_unit(0));
  EXPECT_TRUE(phase->select_unit(tobin));
  // The enemy has the same id, yet the player's own unit is the one selected.
  EXPECT_EQ(phase->selected(), tobin_unit);
  EXPECT_EQ(phase->cursor()->cell(), (grid_i{8, 3}));
  EXPECT_FALSE(phase->select_unit(tobin)) << "selected already";
  EXPECT_TRUE(port::select_unit(mira, "test")) << "through the port";
  EXPECT_EQ(phase->selected(), mira_unit);
}

TEST_F(CommandPhase, RandomInputNeverStallsAPhase) {
  // A fixed seed repeats the same inputs on each run, so a stall can be reproduced from the step
  // in its message.
  std::mt19937 random(7);
  // Return fills half of the entries, so that the play gets through the menus often enough to
  // carry out commands.
  const char* const keys[] = {"Return", "Return", "Return", "Return", "Return",
                              "Up",     "Down",   "Left",   "Right",  "Escape"};
  // Shares of the draw beside the ten keys, fifteen values in all: 0 to 9 tap a key, 10 to 12
  // click a unit, 13 clicks any cell and 14 right-clicks one.
  constexpr uint32_t on_a_unit = 3, anywhere = 1, right_click = 1;
  int phases = 1;
  for (int step = 0; step < 250 && battle->result() == -3; ++step) {
    if (battle->current_phase != phase) {  // The turn has ended: the next one begins.
      phase = velmo::pre_shared::make<manual_phase_t>(*battle);
      phase::set_phase(*battle, phase);
      ++phases;
    }
    const uint32_t choice = random() % (std::size(keys) + on_a_unit + anywhere + right_click);
    if (choice < std::size(keys)) {
      player.tap(keys[choice]);
    } else {
      const std::shared_ptr<unit::unit_t> units[] = {mira_unit, tobin_unit, enemy};
      grid_i cell{static_cast<int32_t>(random() % 12), static_cast<int32_t>(random() % 10)};
      if (choice < std::size(keys) + on_a_unit) cell = units[random() % std::size(units)]->get_cell();
      const bool right = choice == std::size(keys) + on_a_unit + anywhere;
      // The drawn cell may lie beyond the map, where PixelOf has no cell to project; such a step
      // gives no input.
      if (velmo::grid::is_inside(cell)) player.click(PixelOf(cell), right ? mouse_button::right : mouse_button::left);
    }
    // From 0 to 7 frames: at 0 the next input arrives before this one has been handled.
    Frame(static_cast<int>(random() % 8));
    // A phase that has just ended may have an empty stack; one still running with no task would
    // wait for ever.
    if (battle->current_phase == phase) {
      ASSERT_FALSE(phase->tasks().empty()) << "stalled at step " << step;
    }
  }
  EXPECT_GT(phases, 1);
  EXPECT_GT(battle->action_count, 0) << "some command was carried out";
}

/// Both ask first; no leaves the menu open.
class TurnMenuStatus : public CommandPhase, public testing::WithParamInterface<std::pair<int, int32_t>> {};

// The parameters are the presses of Down that lead to the entry and the result it gives: two lead
// to 2, three to 0.
TEST_P(TurnMenuStatus, DecidesTheBattleOnceConfirmed) {
  const auto [downs, status] = GetParam();
  KeysOnly();
  Key("Escape");
  for (int i = 0; i < downs; ++i) Key("Down");
  Key("Return");
  ASSERT_EQ(Top(), "confirm");
  // The question opens on yes, so one Down reaches no.
  Key("Down");
  Key("Return");  // No.
  EXPECT_EQ(Top(), "turn");
  EXPECT_EQ(battle->result(), -3);
  // The turn menu has kept its row, so Return asks the same question again and the next one
  // answers yes.
  Key("Return");
  Key("Return");  // Yes.
  EXPECT_EQ(battle->result(), status);
  Frame();
  EXPECT_NE(battle->current_phase, phase);
}

// Retry, then escape.
INSTANTIATE_TEST_SUITE_P(CommandPhase, TurnMenuStatus, testing::Values(std::pair{2, 2}, std::pair{3, 0}));

}  // namespace
