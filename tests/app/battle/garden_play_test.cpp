#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/battle/battle_tale.h"
#include "app/playthrough/battle_by_keys.h"
#include "app/support/garden_plan.h"
#include "app/support/tale_test.h"
#include "base/process/process_stack.h"
#include "base/settings/options.h"
#include "battle/command/command_selector.h"
#include "battle/command/destination_selector.h"
#include "battle/command/manual_phase.h"
#include "battle/command/move_selector.h"
#include "battle/grid/cursor_store.h"
#include "battle/grid/grid.h"
#include "battle/phase/turn_phases.h"
#include "battle/port/port.h"
#include "battle/system/system.h"
#include "battle/territory/flower.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "camp/queries/game_queries.h"
#include "device/support/pictures.h"
#include "gamedata/player/user_dat.h"
#include "menu/menu2/grid/menu2.h"
#include "menu/menu2/widget/widgets.h"
#include "script/host/script_error.h"
#include "world/renderer/camera.h"

using testing::HasSubstr;

namespace {

using namespace velmo::battle;
using phase::manual::manual_phase_t;
using velmo::grid::grid_i;

constexpr int32_t moth_silk = 0x06000002;

/// The sample's garden battle, entered from a tale of the test's own, played through by a player who uses the mouse
/// alone or the keys alone, as the garden's plan says (app/support/garden_plan.h). It plays in a small window, which
/// costs the software renderer a quarter of the default's pixels, and draws only the last frames of each input and
/// wait, after which a picture may be taken: drawing takes most of a frame's time there.
class GardenPlay : public BattleByKeys<TaleTest> {
 protected:
  GardenPlay() {
    UseWindowOf(512, 288);
    WriteTale(OneBattleTale(10));
    Play("wait 5");
    game.set_drawing(false);
  }

  // --- What the battle shows ---

  static std::shared_ptr<system_t> Battle() { return port::find_battle(); }
  template <class Task>
  static Task* TopAs() {
    const manual_phase_t* phase = Phase();
    return !phase || phase->tasks().empty() ? nullptr : dynamic_cast<Task*>(phase->tasks().back().get());
  }
  bool Ended() { return game.log().find(battle_ended) != std::string::npos; }
  /// The frames played since the game started, at 60 a second.
  int64_t Frames() { return static_cast<int64_t>(game.clock().now() * 60 + 0.5); }

  static float Hp(unit::unit_t& unit) { return unit.logical()->vitals.hp; }
  static int32_t LanternOwner() {
    int32_t owner = -1;
    Battle()->territories->for_each([&](territory::territory_t& spot) {
      if (auto* hotspot = dynamic_cast<territory::hotspot_t*>(&spot)) owner = hotspot->state().owner;
      return false;
    });
    return owner;
  }
  // --- The player's hands ---

  bool mouse = true;

  void Input(const std::string& line, int rest = 20) {
    Play(line);
    Rest(rest);
  }
  void Settle(int frames = 40) {
    Rest(frames);
    WatchTheClose();
  }
  /// Waits, and draws the last of the frames.
  void Rest(int frames) {
    constexpr int drawn = 1;
    Play("wait " + std::to_string(std::max(frames - drawn, 0)));
    PlayDrawn("wait " + std::to_string(std::min(frames, drawn)));
  }

  /// Pictures the rewards once they have faded in, as the won battle closes.
  void WatchTheClose() {
    const auto battle = Battle();
    if (rewarded_ || !battle || !dynamic_cast<phase::win_close_phase_t*>(battle->current_phase.get())) return;
    if (battle->settlement.result.money_gained <= 0) return;
    if (!rewards_seen_) rewards_seen_ = Frames();
    if (Frames() < rewards_seen_ + 60) return;
    rewarded_ = true;
    Shot("rewards");
  }

  /// Chooses a cell: a unit, where it goes, or what it aims at. The keys walk the cursor there.
  void ChooseCell(grid_i cell) {
    ++choices_;
    if (mouse) {
      // A figure or a terrace's edge may stand over the cell's middle; the player points until the cursor shows it.
      const math::Vector3 middle = velmo::renderer::frame_capture.project(velmo::grid::cell_at(cell)->centre);
      const auto pixel = [&](int lift) {
        return std::to_string(static_cast<int>(middle.x)) + ' ' + std::to_string(static_cast<int>(middle.y) - lift);
      };
      for (const int lift : {0, 5, -5, 10, -10, 15}) {
        Input("move " + pixel(lift), 4);
        if (Phase() && Phase()->cursor()->cell() == cell) return Input("click " + pixel(lift));
      }
      return Input("click " + pixel(0));
    }
    MoveCursorTo(cell);
    ASSERT_EQ(Phase()->cursor()->cell(), cell);
    Input("key Return");
  }

  /// Chooses the row of the menu in front that begins with the label.
  void ChooseEntry(std::string_view label) {
    ++choices_;
    auto* menu = dynamic_cast<menu2::CMenu2*>(menu2::GetWidgets().Front());
    ASSERT_TRUE(menu) << label;
    int row = -1;
    for (int r = 0; r < 20 && row < 0; ++r) {
      const menu2::CMenu2Item* item = menu->GetItem({0, r});
      if (item && item->label.starts_with(label)) row = r;
    }
    ASSERT_GE(row, 0) << label;
    if (mouse) {
      const math::RectF rect = menu->CellRect({0, row});
      return Input("click " + std::to_string(static_cast<int>((rect.left + rect.right) / 2)) + ' ' +
                   std::to_string(static_cast<int>((rect.top + rect.bottom) / 2)));
    }
    MoveMenuCursorTo(*menu, row);
    ASSERT_EQ(menu->GetCursor().row, row) << label;
    Input("key Return");
  }

  /// Steps back; at the top of the phase this opens the turn menu. The mouse clicks the sky.
  void Back() {
    ++choices_;
    Input(mouse ? "rclick 20 270" : "key Escape");
  }

  /// Waits for the player's next choice at the top of the phase, or for the battle's end, reading on through what
  /// the stage's scripts say.
  void WaitForPlayer() {
    for (int tries = 0; tries < 2000 && !Ended() && Task() != "top"; ++tries) {
      Settle(5);
      if (!IsTopProcess("Battle") && tries % 3 == 2) Input(mouse ? "click 256 240" : "key Return", 10);
    }
    ASSERT_TRUE(Ended() || Task() == "top") << "the battle stalls";
  }

  void Shot(const std::string& what) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%02d-%s", mouse ? "mouse" : "keys", ++shots_, what.c_str());
    SaveShot(game.picture(), name);
  }

  /// Moves the unit where the plan says, and strikes whom it names there. Notes what happened.
  void Act(unit::unit_t& unit) {
    ChooseCell(unit.get_cell());
    Settle(10);
    auto* move = TopAs<phase::manual::move_selector_t>();
    ASSERT_TRUE(move) << Task();
    const garden_plan::Order order = garden_plan::Plan(unit, move->reachable());
    const bool first_move = !moved_;
    const grid_i origin = unit.get_cell();
    if (first_move) Shot("move-range");
    ChooseCell(order.cell);
    for (int tries = 0; tries < 40 && Task() != "command"; ++tries) Settle(10);
    ASSERT_EQ(Task(), "command");
    ASSERT_EQ(unit.get_cell(), order.cell);
    if (first_move) {
      // The first move is taken back once, and made again.
      moved_ = true;
      Shot("moved");
      Back();
      Settle();
      ASSERT_EQ(Task(), "move");
      EXPECT_EQ(unit.get_cell(), origin) << "the move is undone";
      Shot("move-undone");
      undone_ = true;
      ChooseCell(order.cell);
      for (int tries = 0; tries < 40 && Task() != "command"; ++tries) Settle(10);
      ASSERT_EQ(Task(), "command");
    }
    const auto& target = order.target;
    if (target) {
      ChooseEntry(order.skill);
      auto* destination = TopAs<phase::manual::destination_selector_t>();
      if (destination && destination->is_target(target->get_cell())) {
        ChooseCell(target->get_cell());
        ASSERT_EQ(Task(), "confirm");
        const float foe_before = Hp(*target), own_before = Hp(unit);
        const int32_t actions = Battle()->action_count;
        ChooseEntry("Yes");
        EXPECT_GT(Battle()->action_count, actions);
        // The pictures catch the blow, and Old Moss's answer after it.
        const bool first_blow = !attacked_, first_answer = !countered_ && target->unit_id == garden_plan::old_moss;
        if (first_blow || first_answer) {
          Settle(20);
          Shot(first_blow ? "attack" : "attack-old-moss");
        }
        // The last command of a turn ends the player's phase: the blows of the enemy's turn that follows are no
        // answer to this one, and the next turn waits for the player again.
        for (int tries = 0; tries < 300 && Phase() && Task() != "top" && Task() != "move"; ++tries) {
          Settle(10);
          if (first_answer && !countered_ && Phase() && Hp(unit) < own_before) {
            countered_ = true;
            Shot("countered");
          }
        }
        EXPECT_LT(Hp(*target), foe_before) << unit.unit_id << " hits " << target->unit_id;
        attacked_ = true;
        return;
      }
      // Too far above or below for the blow, as the marks show: she waits instead.
      if (destination) Back();
    }
    ChooseEntry("Wait");
    Settle(20);
    EXPECT_TRUE(Ended() || Phase() == nullptr || Phase()->has_acted(unit));
  }

  /// Calls a firefly from the roster beside the party, through the turn menu.
  void CallFirefly() {
    Back();
    ASSERT_EQ(Task(), "turn");
    ChooseEntry("Call");
    ASSERT_EQ(Task(), "workers");
    Shot("roster");
    const float miasma = Battle()->get_miasma().first;
    ChooseEntry("Firefly");
    Shot("call-cells");
    // A cell beside Tobin.
    const grid_i cell{4, 9};
    ChooseCell(cell);
    Settle();
    const auto called = garden_plan::UnitOf(garden_plan::firefly);
    ASSERT_TRUE(called) << "the firefly joins";
    EXPECT_EQ(called->get_cell(), cell);
    EXPECT_LT(Battle()->get_miasma().first, miasma) << "calling costs miasma";
    ASSERT_EQ(Task(), "turn") << "the turn menu shows again";
    Back();
    ASSERT_EQ(Task(), "top");
    Shot("called");
  }

  /// One of the player's turns: each who can act acts; the turn ends when all have.
  void PlayTurn() {
    WaitForPlayer();
    const uint32_t turn = Battle() ? Battle()->half_turns : 0;
    for (const int32_t id : garden_plan::TurnOrder()) {
      WaitForPlayer();
      // The last command of the turn ended it: the next turn is the next call's.
      if (Ended() || Battle()->half_turns != turn) return;
      const auto unit = garden_plan::UnitOf(id);
      if (unit && Phase()->can_act(*unit)) Act(*unit);
      if (HasFatalFailure()) return;
      if (id == garden_plan::mira && !called_) {
        WaitForPlayer();
        CallFirefly();
        called_ = true;
      }
      if (HasFatalFailure()) return;
    }
    if (Task() == "top") {
      Back();
      ChooseEntry("End turn");
    }
  }

  /// The battle from its first turn to the story's note of its end, each step checked and pictured.
  void PlayThrough() {
    WaitForPlayer();
    const int64_t start = Frames();
    EXPECT_EQ(Battle()->half_turns, 1u);
    Shot("first-turn");
    const int32_t money = velmo::get_user_data()->money();
    for (int turn = 1; turn <= 12 && !Ended(); ++turn) {
      PlayTurn();
      if (HasFatalFailure()) return;
      WaitForPlayer();
      if (HasFatalFailure()) return;
      std::fprintf(stderr, "turn %d done at frame %lld\n", turn, static_cast<long long>(Frames() - start));
      if (!captured_ && !Ended() && LanternOwner() == unit::side::player) {
        captured_ = true;
        Shot("lantern-held");
      }
      if (!taken_ && !Ended() && !garden_plan::Chest()) {
        taken_ = true;
        const auto fetcher = garden_plan::UnitOf(garden_plan::kohaku);
        ASSERT_TRUE(fetcher) << "Kohaku took the chest and stands";
        EXPECT_THAT(gamedata::get_carried_items(fetcher->battle_id), testing::Contains(moth_silk));
        Shot("chest-taken");
      }
    }
    std::fprintf(stderr, "the battle took %lld frames and %d choices\n", static_cast<long long>(Frames() - start),
                 choices_);
    EXPECT_THAT(game.log(), HasSubstr("The battle ended: 1"));
    EXPECT_TRUE(moved_ && undone_) << "moved, and took a move back";
    EXPECT_TRUE(attacked_);
    EXPECT_TRUE(countered_) << "Old Moss answers a blow";
    EXPECT_TRUE(called_);
    EXPECT_TRUE(captured_) << "the gate lantern";
    EXPECT_TRUE(taken_) << "the chest";
    EXPECT_TRUE(rewarded_);
    EXPECT_GT(velmo::get_user_data()->money(), money);
    EXPECT_EQ(ScriptErrorCount, 0);
  }

  int shots_ = 0;
  int choices_ = 0;
  int64_t rewards_seen_ = 0;
  bool moved_ = false, undone_ = false, attacked_ = false, countered_ = false, called_ = false, captured_ = false,
       taken_ = false, rewarded_ = false;
};

TEST_F(GardenPlay, TheMouseAloneWinsTheBattle) {
  mouse = true;
  PlayThrough();
}

TEST_F(GardenPlay, TheKeysAloneWinTheBattle) {
  // A player without a mouse has the menus lead no pointer.
  mouse = false;
  CursorAutoMove = 0;
  Play("move -20 -20");  // The mouse lies aside, off the window.
  PlayThrough();
  CursorAutoMove = 1;
}

}  // namespace
