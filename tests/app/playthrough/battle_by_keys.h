#pragma once

#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "battle/command/manual_phase.h"
#include "battle/command/move_selector.h"
#include "battle/grid/cursor_store.h"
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

  void Step(std::string_view key, int frames = 4) {
    this->Play("key " + std::string(key) + "\nwait " + std::to_string(frames));
  }

  /// Waits until the player may choose, or the battle is over.
  void AwaitTask(std::string_view name) {
    int tries = 0;
    // Outside the player's phase Enter only reads on, through what the units say between the turns.
    for (; tries < 400 && !BattleEnded() && Task() != name; ++tries)
      this->Play(Phase() ? "wait 5" : "key Return\nwait 10");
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

  /// The unit walks towards the leader of the other side, and strikes whoever stands beside it where it stops, the
  /// leader first and the weakest then.
  void Act(const unit_ptr& unit, const unit_ptr& leader) {
    AwaitTask("top");
    if (BattleEnded()) return;
    ChooseCell(unit->get_cell());
    AwaitTask("move");
    const auto* move = dynamic_cast<velmo::battle::phase::manual::move_selector_t*>(Phase()->tasks().back().get());
    ASSERT_TRUE(move) << Task();
    grid_i best = unit->get_cell();
    unit_ptr target;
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
      if (!leader || BattleEnded() || HalfTurns() != turn) break;
      if (Phase() && Phase()->can_act(*unit)) Act(unit, leader);
    }
    if (!BattleEnded() && HalfTurns() == turn && Task() == "top") EndTurn();
    AwaitTask("top");
  }

  /// Escape at the top opens the turn menu, whose first row ends the turn.
  void EndTurn() {
    Step("Escape", 10);
    ASSERT_TRUE(ChooseEntry("End turn"));
  }
};
