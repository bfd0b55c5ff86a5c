#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "battle/command/views/view_task.h"
#include "battle/phase/phase.h"
#include "battle/unit/skill.h"
#include "gamedata/grid/cell.h"

namespace velmo::battle {
class system_t;
}

namespace velmo::battle::unit {
class unit_t;
class unit_panel_t;
class unit_detail_panel_t;
}  // namespace velmo::battle::unit

/// The views of the player's command phase: what the player looks at and chooses from besides the grid itself. Each is
/// a `view_task_t` that the command phase pushes from its menus and keys.
///
///     phase.push_task(pre_shared::make<cmd_item_chooser_t>(phase, unit, [&](int32_t item_id) {
///       if (item_id != 0) use_item(unit, item_id);
///     }), 0);
namespace velmo::battle::phase::manual {

/// Of the battle's hotspots: how many the side holds, and whether the cell lies in one of them. The detail panel's
/// recovery preview asks it.
std::pair<int32_t, bool> held_hotspots(system_t& system, int32_t side, grid::grid_i cell);

/// The status view: in the screen's lower left corner the small panel of the unit under the grid cursor, following the
/// cursor as it moves, until the player cancels (Escape, Backspace, the pad's second button or a right click).
/// Confirming on a unit opens its detail view. Finishes with 0.
class cmd_status_t : public view_task_t<cmd_status_t> {
 public:
  cmd_status_t(std::weak_ptr<cmd_status_t> self, tasked_phase_t& phase, done_t done);
  ~cmd_status_t() override;

  const char* name() const override { return "status"; }
  void activate(int32_t argument) override;
  void deactivate(int32_t argument) override;
  void on_refresh() override;

  /// The unit whose panel is shown, or null.
  std::shared_ptr<unit::unit_t> shown_unit() const;
  std::shared_ptr<unit::unit_panel_t> panel() const;

 private:
  struct impl_t;
  std::unique_ptr<impl_t> impl_;
};

/// The detail view of one unit: the large panel with its recovery preview; beside it a list of its skills with their
/// costs and of its abilities, each row explaining itself in a balloon; the unit's own description as a comment on the
/// panel; and over the other sides' units how much more or less its element does to theirs. The money display hides
/// meanwhile. While it shows the unit it names the unit in the battle's detail unit holder and keeps the holder.
/// Cancel or confirm closes it; finishes with 0.
class cmd_status_detail_t : public view_task_t<cmd_status_detail_t> {
 public:
  cmd_status_detail_t(std::weak_ptr<cmd_status_detail_t> self, tasked_phase_t& phase,
                      std::shared_ptr<unit::unit_t> unit, done_t done);
  ~cmd_status_detail_t() override;

  const char* name() const override { return "status detail"; }
  void activate(int32_t argument) override;
  void deactivate(int32_t argument) override;
  void on_refresh() override;

  /// Null while the view is not active.
  std::shared_ptr<unit::unit_detail_panel_t> panel() const;

 private:
  struct impl_t;
  std::unique_ptr<impl_t> impl_;
};

/// The lines of a choice of cells, as the grid-line setting asks for them: around the cells, or the whole grid while
/// cells are chosen. Held while the player chooses cells.
[[nodiscard]] std::shared_ptr<void> hold_choice_grid_lines(system_t& system, std::vector<grid::grid_i> cells);
/// The lines that the grid-line setting shows all through the player's turn, while the handle lives.
[[nodiscard]] std::shared_ptr<void> hold_turn_grid_lines(system_t& system);

/// The summoning chooser: the units of the roster with their level and what calling them costs in miasma and money,
/// greyed where one is on the field already or cannot be paid for; then, for the chosen one, a free cell beside a unit
/// of the player's side or on a hotspot that the side holds. A unit that joins pays its cost, faces the way of its
/// nearest friend, and its side speaks the exchange. Cancelling the cell goes back to the roster. The callback gets
/// the unit that joined, or null when the player cancelled; finishes with 0.
class workers_selector_t : public view_task_t<workers_selector_t, std::shared_ptr<unit::unit_t>> {
 public:
  workers_selector_t(std::weak_ptr<workers_selector_t> self, tasked_phase_t& phase, done_t done);
  ~workers_selector_t() override;

  const char* name() const override { return "workers"; }
  void activate(int32_t argument) override;
  void deactivate(int32_t argument) override;

 private:
  struct impl_t;
  std::unique_ptr<impl_t> impl_;
};

/// Whether the unit may be sent back: one of the player's side that stands in the battle and is not a character of
/// the party.
bool is_dismissable(unit::unit_t& unit);

/// Sending a unit back, once the player confirms it (the cursor starts on No): it leaves the battle, and one of many
/// returns its miasma reward. The callback gets whether it left; finishes with 0.
class cmd_dismiss_t : public view_task_t<cmd_dismiss_t, bool> {
 public:
  cmd_dismiss_t(std::weak_ptr<cmd_dismiss_t> self, tasked_phase_t& phase, std::shared_ptr<unit::unit_t> unit,
                done_t done);
  ~cmd_dismiss_t() override;

  const char* name() const override { return "dismiss"; }
  void activate(int32_t argument) override;

 private:
  struct impl_t;
  std::unique_ptr<impl_t> impl_;
};

/// The skill with which the unit would use the item now: the one that the item's passives grant (`item_command`). None
/// when the item grants none, or the unit may not use that skill now.
std::optional<unit::skill_t> usable_item_skill(unit::unit_t& unit, int32_t item_id);

/// The carried-item chooser of a unit: its items in their order, those that are carried (not only in its bag beyond
/// what it can carry) and that the unit can use now selectable. The callback gets the chosen item's id, or 0 when the
/// player cancelled; the command that uses it, the item's skill, is the commander's. Finishes with 0.
class cmd_item_chooser_t : public view_task_t<cmd_item_chooser_t, int32_t> {
 public:
  cmd_item_chooser_t(std::weak_ptr<cmd_item_chooser_t> self, tasked_phase_t& phase, std::shared_ptr<unit::unit_t> unit,
                     done_t done);
  ~cmd_item_chooser_t() override;

  const char* name() const override { return "items"; }
  void activate(int32_t argument) override;

 private:
  struct impl_t;
  std::unique_ptr<impl_t> impl_;
};

}  // namespace velmo::battle::phase::manual
