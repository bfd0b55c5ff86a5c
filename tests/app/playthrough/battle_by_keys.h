#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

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

/// The garden battle played by keys alone: the cursor to a unit and Enter, the cursor to a cell and Enter, a skill from
/// the menu, the cursor to the target and Enter, and yes; Escape at the top opens the turn menu. What the battle shows
/// is read only to know when to press what. The log tells that the battle has ended by a line with "battle ended: ".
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
      SaveShot(this->game.picture(), "battle-stall");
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

  static std::vector<unit_ptr> Units(int32_t side) {
    std::vector<unit_ptr> found;
    velmo::battle::port::find_battle()->units->for_each([&](const unit_ptr& unit) {
      if (unit->side == side && unit->logical()->alive) found.push_back(unit);
    });
    return found;
  }

  static int Distance(grid_i a, grid_i b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

  static constexpr int32_t mira = 10, tobin = 20, kohaku = 30, bramble = 1040;
  static constexpr grid_i lantern{5, 8};  // The gate lantern, which a gloom sprite blows out.

  /// The pond's cells lie under the water, where nobody wades by choice.
  static bool InPond(grid_i cell) { return cell.x >= 2 && cell.x <= 5 && cell.y >= 5 && cell.y <= 7; }

  /// The other side's units that fight; the bramble on the path only stands there.
  static std::vector<unit_ptr> Foes() {
    std::vector<unit_ptr> foes = Units(2);
    std::erase_if(foes, [](const unit_ptr& foe) { return foe->unit_id == bramble; });
    return foes;
  }

  /// Where the unit heads. Mira keeps the gate lantern while anyone but the leader could take it; the others go
  /// for the foe nearest to her, so that the party stays together, and for the leader once he is alone.
  static grid_i Goal(const unit_ptr& unit, const unit_ptr& leader) {
    const auto foes = Foes();
    if (foes.size() == 1) return leader->get_cell();
    if (unit->unit_id == mira) return lantern;
    grid_i nearest = leader->get_cell();
    for (const auto& foe : foes) {
      if (foe != leader && Distance(foe->get_cell(), lantern) < Distance(nearest, lantern)) nearest = foe->get_cell();
    }
    return nearest;
  }

  static const char* BasicSkill(const unit_ptr& unit) {
    switch (unit->unit_id) {
      case mira: return "Lantern Tap";
      case tobin: return "Rake Sweep";
      case kohaku: return "Pounce";
      default: return "Bump";
    }
  }

  /// The unit walks towards its goal, and strikes whoever stands beside it where it stops, the leader first and the
  /// weakest then. One who keeps a place strikes only from there.
  void Act(const unit_ptr& unit, const unit_ptr& leader) {
    using namespace velmo::battle::phase::manual;
    AwaitTask("top");
    if (Decided()) return;
    ChooseCell(unit->get_cell());
    AwaitTask("move");
    const auto* move = dynamic_cast<move_selector_t*>(Phase()->tasks().back().get());
    ASSERT_TRUE(move) << Task();
    const grid_i goal = Goal(unit, leader);
    const bool keeps = goal == lantern;
    const auto foes_beside = [&](grid_i cell) {
      std::vector<unit_ptr> beside;
      for (const auto& foe : Foes())
        if (Distance(cell, foe->get_cell()) == 1) beside.push_back(foe);
      std::ranges::sort(beside, {},
                        [&](const unit_ptr& foe) { return foe == leader ? -1.0f : foe->logical()->current.hp; });
      return beside;
    };
    grid_i best = unit->get_cell();
    const auto better = [&](grid_i cell) {
      if (Distance(cell, goal) != Distance(best, goal) && keeps) return Distance(cell, goal) < Distance(best, goal);
      const bool strikes = !foes_beside(cell).empty(), struck = !foes_beside(best).empty();
      if (strikes != struck) return strikes;
      return Distance(cell, goal) < Distance(best, goal);
    };
    for (const grid_i cell : move->reachable())
      if ((!InPond(cell) || cell == goal) && better(cell)) best = cell;
    ChooseCell(best);
    AwaitTask("command");
    if (Decided()) return;
    const auto foes = foes_beside(best);
    if (!foes.empty() && ChooseEntry(BasicSkill(unit)) && Task() == "destination") {
      const auto* aim = dynamic_cast<destination_selector_t*>(Phase()->tasks().back().get());
      for (const auto& foe : foes) {
        if (!aim || !aim->is_target(foe->get_cell())) continue;
        ChooseCell(foe->get_cell());
        if (Task() == "confirm" && ChooseEntry("Yes")) return;
        break;
      }
      // Nobody there can be struck from this cell, a terrace too high perhaps: back to the unit's commands.
      for (int steps = 0; steps < 3 && Task() != "command"; ++steps) Step("Escape", 10);
    }
    ASSERT_EQ(Task(), "command");
    ASSERT_TRUE(ChooseEntry("Wait"));
  }

  /// Old Moss, whose fall wins the battle.
  static unit_ptr Leader() {
    for (const auto& foe : Units(2))
      if (foe->unit_id == 1020) return foe;
    return nullptr;
  }

  static uint32_t HalfTurns() { return velmo::battle::port::find_battle()->half_turns; }

  /// Every unit of the party that can still act does, and the turn ends: by itself once nobody is left to act, else
  /// from the turn menu. Returns once the party may act in its next turn, or the battle is over.
  void PlayTurn() {
    AwaitTask("top");
    const uint32_t turn = HalfTurns();
    for (const auto& unit : Units(1)) {
      const auto leader = Leader();
      if (!leader || Decided() || HalfTurns() != turn) break;
      if (Phase() && Phase()->can_act(*unit)) Act(unit, leader);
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
