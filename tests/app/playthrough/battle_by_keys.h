#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "app/support/garden_plan.h"
#include "battle/command/destination_selector.h"
#include "battle/command/manual_phase.h"
#include "battle/command/move_selector.h"
#include "battle/grid/cursor_store.h"
#include "battle/phase/turn_phases.h"
#include "battle/port/port.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "device/support/pictures.h"
#include "menu/menu2/grid/menu2.h"
#include "menu/menu2/widget/widgets.h"

/// The garden battle played by keys alone, as its plan says (app/support/garden_plan.h): the cursor to a unit and
/// Enter, the cursor to a cell and Enter, a skill from the menu, the cursor to the target and Enter, and yes; Escape at
/// the top opens the turn menu. What the battle shows is read only to know when to press what. The log tells that the
/// battle has ended by a line with "battle ended: ".
template <class Base>
class BattleByKeys : public Base {
 protected:
  using phase_t = velmo::battle::phase::manual::manual_phase_t;
  using grid_i = velmo::grid::grid_i;
  using unit_ptr = std::shared_ptr<velmo::battle::unit::unit_t>;

  static phase_t* Phase() {
    const auto battle = velmo::battle::port::find_battle();
    return battle ? dynamic_cast<phase_t*>(battle->current_phase.get()) : nullptr;
  }

  static std::string Task() {
    phase_t* phase = Phase();
    return !phase || phase->tasks().empty() ? "" : phase->tasks().back()->name();
  }

  bool BattleEnded() { return this->game.log().find("battle ended: ") != std::string::npos; }

  /// The battle's close shows how it ended, or it is over.
  bool Decided() {
    const auto battle = velmo::battle::port::find_battle();
    return BattleEnded() ||
           (battle && dynamic_cast<velmo::battle::phase::close_phase_t*>(battle->current_phase.get()) != nullptr);
  }

  std::map<std::string, grid_i> key_steps_;

  void Step(std::string_view key, int frames = 4) {
    this->Play("key " + std::string(key) + "\nwait " + std::to_string(frames));
  }

  /// Waits until the player may choose, or the battle is over.
  void AwaitTask(std::string_view name) {
    int tries = 0;
    // Outside the player's phase Enter only reads on, through what the units say between the turns.
    for (; tries < 400 && !Decided() && Task() != name; ++tries) this->Play(Phase() ? "wait 5" : "key Return\nwait 10");
    if (tries == 400) {
      const auto battle = velmo::battle::port::find_battle();
      const bool drawing = this->game.drawing();
      this->game.set_drawing(true);
      this->Play("wait 1");
      this->game.set_drawing(drawing);
      SaveShot(this->game.picture(), "battle-stall");
      ADD_FAILURE() << "awaiting " << name << ": task '" << Task() << "' phase "
                    << (battle && battle->current_phase ? typeid(*battle->current_phase).name() : "none");
    }
  }

  /// The arrow keys move the cursor as the camera looks, so each key's step is learnt from what it did; a turn of the
  /// camera turns every key, and what was learnt before no longer holds. Around the pond, whose cells lie lower, the
  /// cursor does not go as the keys say: a key not yet learnt is tried before a step into the water.
  void MoveCursorTo(grid_i goal) {
    static constexpr std::array<const char*, 4> keys{"Right", "Left", "Down", "Up"};
    phase_t* phase = Phase();
    std::set<std::string> stuck;  // Keys that do not move the cursor from where it is.
    for (int steps = 0; steps < 60 && phase && phase->cursor()->cell() != goal; ++steps) {
      const grid_i at = phase->cursor()->cell();
      const auto leads_closer = [&](const char* key, bool dry) {
        const auto learnt = key_steps_.find(key);
        if (stuck.contains(key) || learnt == key_steps_.end()) return false;
        const grid_i next = at + learnt->second;
        return garden_plan::Distance(next, goal) < garden_plan::Distance(at, goal) &&
               (!dry || !garden_plan::InPond(next) || next == goal);
      };
      const auto pick = [&](auto fits) -> const char* {
        for (const char* key : keys)
          if (fits(key)) return key;
        return nullptr;
      };
      const char* key = pick([&](const char* k) { return leads_closer(k, true); });
      if (!key) key = pick([&](const char* k) { return !stuck.contains(k) && !key_steps_.contains(k); });
      if (!key) key = pick([&](const char* k) { return leads_closer(k, false); });
      if (!key) return;
      Step(key, 6);
      const grid_i moved = phase->cursor()->cell();
      if (moved == at) {
        stuck.insert(key);
        continue;
      }
      stuck.clear();
      const grid_i step{moved.x - at.x, moved.y - at.y};
      const auto learnt = key_steps_.find(key);
      if (learnt != key_steps_.end() && learnt->second != step) key_steps_.clear();
      if (garden_plan::Distance(moved, at) == 1) key_steps_[key] = step;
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
    MoveMenuCursorTo(*menu, row);
    Step("Return", 10);
    return true;
  }

  /// Up and Down to the menu's row. A menu takes keys from the frame after the one that first shows it.
  void MoveMenuCursorTo(menu2::CMenu2& menu, int row) {
    for (int steps = 0; steps < 20 && menu.GetCursor().row != row; ++steps)
      Step(menu.GetCursor().row < row ? "Down" : "Up");
  }

  static std::vector<unit_ptr> Units(int32_t side) {
    std::vector<unit_ptr> found;
    velmo::battle::port::find_battle()->units->for_each([&](const unit_ptr& unit) {
      if (unit->side == side && unit->logical()->alive) found.push_back(unit);
    });
    return found;
  }

  /// The unit goes where the garden's plan says and strikes whom it names there with the skill it names, or waits. A
  /// foe too far above or below for the blow, as the marks show, is left alone.
  void Act(velmo::battle::unit::unit_t& unit) {
    using namespace velmo::battle::phase::manual;
    ChooseCell(unit.get_cell());
    AwaitTask("move");
    const auto* move = dynamic_cast<move_selector_t*>(Phase()->tasks().back().get());
    ASSERT_TRUE(move) << Task();
    const garden_plan::Order order = garden_plan::Plan(unit, move->reachable());
    ChooseCell(order.cell);
    AwaitTask("command");
    if (Decided()) return;
    ASSERT_EQ(unit.get_cell(), order.cell);
    if (order.target && ChooseEntry(order.skill) && Task() == "destination") {
      const auto* aim = dynamic_cast<destination_selector_t*>(Phase()->tasks().back().get());
      if (aim && aim->is_target(order.target->get_cell())) {
        ChooseCell(order.target->get_cell());
        ASSERT_EQ(Task(), "confirm");
        ASSERT_TRUE(ChooseEntry("Yes"));
        return;
      }
      Step("Escape", 10);
    }
    ASSERT_EQ(Task(), "command");
    ASSERT_TRUE(ChooseEntry("Wait"));
  }

  static uint32_t HalfTurns() { return velmo::battle::port::find_battle()->half_turns; }

  /// Every unit of the party that can still act does, in the plan's order, and the turn ends: by itself once nobody
  /// is left to act, else from the turn menu. Returns once the party may act in its next turn, or the battle is over.
  void PlayTurn() {
    AwaitTask("top");
    const uint32_t turn = HalfTurns();
    for (const int32_t id : garden_plan::TurnOrder()) {
      AwaitTask("top");
      if (Decided() || HalfTurns() != turn) break;
      const unit_ptr unit = garden_plan::UnitOf(id);
      if (unit && Phase()->can_act(*unit)) Act(*unit);
      if (testing::Test::HasFatalFailure()) return;
    }
    if (!Decided() && HalfTurns() == turn && Task() == "top") EndTurn();
    AwaitTask("top");
  }

  /// Escape at the top opens the turn menu, whose first row ends the turn.
  void EndTurn() {
    Step("Escape", 10);
    ASSERT_TRUE(ChooseEntry("End turn"));
  }
};
