#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "battle/command/views/views.h"
#include "battle/phase/phase.h"
#include "gamedata/grid/cell.h"

namespace velmo::grid {
class tmp_cursor_store_t;
class grid_changer_t;
}  // namespace velmo::grid

namespace velmo::battle::unit {
class unit_t;
}

/// The player's side's action phase: the player picks a unit, moves it, chooses what it does and where, and confirms,
/// until every unit has acted, the turn is ended, or the battle is decided.
namespace velmo::battle::phase::manual {

class manual_phase_t : public action_phase_t {
 public:
  manual_phase_t(std::weak_ptr<manual_phase_t> self, system_t& system);

  /// The side's units end their rest; with anyone to act, the stage's notice shows at the battle's first such phase,
  /// and once the turn's and the stage's banners are gone the top level takes the player's input.
  void start() override;
  void leave() override;
  std::shared_ptr<task_t> resume_base_task(int32_t argument) override;

  /// Moves the selection to the unit with the id, with "se001"; false when the id is 0 or the unit is selected
  /// already.
  bool select_unit(int32_t unit_id);

  /// The unit rests for the rest of the phase; the next one is shown, or started, as "BattleAutoNext" says.
  void mark_acted(unit::unit_t& unit);
  bool has_acted(const unit::unit_t& unit) const;

  /// A living, counted unit on the cell, or null.
  std::shared_ptr<unit::unit_t> unit_at(grid::grid_i cell) const;
  /// Of the player's side, and free to act now.
  bool can_act(unit::unit_t& unit) const;
  /// The next unit after this one, in the battle's order and round again, that can act; null when none can.
  std::shared_ptr<unit::unit_t> next_unit(const unit::unit_t* after) const;
  /// Nobody can act any more, or the battle is decided.
  bool is_over() const;

  std::shared_ptr<unit::unit_t> selected() const { return selected_.lock(); }
  void set_selected(const std::shared_ptr<unit::unit_t>& unit);
  /// Puts the cursor and the camera on the unit. While the camera pans there, the cursor stays on the unit, as long as
  /// the player neither moves the pointer nor holds a direction.
  void focus(const unit::unit_t& unit);
  /// The unit that the top level starts with when it is next active, once.
  std::shared_ptr<unit::unit_t> take_next_start();

  /// The cursor that every task of the phase moves.
  const std::shared_ptr<grid::tmp_cursor_store_t>& cursor() const { return cursor_; }
  /// Moves the cursor for the whole phase, so that the pointer's place counts only once it moves. The menus disable it
  /// while they show. Null outside the phase.
  grid::grid_changer_t* grid_changer() const { return changer_.get(); }
  /// The changer, enabled, moves the phase's cursor again, which a view may have given another.
  void take_grid_changer();

 private:
  void push_top_level(int32_t argument);

  std::weak_ptr<manual_phase_t> self_;
  std::shared_ptr<grid::tmp_cursor_store_t> cursor_;
  std::shared_ptr<grid::grid_changer_t> changer_;
  std::shared_ptr<void> turn_lines_;
  std::map<uint64_t, std::shared_ptr<void>> acted_;  ///< The unit's rest handle, by its serial.
  std::weak_ptr<unit::unit_t> selected_;
  std::weak_ptr<unit::unit_t> next_start_;
};

}  // namespace velmo::battle::phase::manual
