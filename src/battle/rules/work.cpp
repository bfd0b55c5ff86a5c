/*
 * Builds the participant of an action from a unit's snapshot and answers questions about its cell,
 * side and voice from it, with a fallback where the snapshot or the live unit is absent.
 */
#include "battle/rules/work.h"

#include "battle/grid/grid.h"
#include "battle/rules/cells.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::activeinf {

// `unit` must not be null, because its snapshot is read at once. In the body the bare name means
// the parameter, so the member needs `this->`.
work_t::work_t(std::weak_ptr<work_t> self, const std::shared_ptr<unit::unit_t>& unit, bool hit, bool dead,
               grid::grid_i cell)
    : self(std::move(self)), logical(unit->logical()) {
  // A participant placed on a cell of the map stands for the snapshot there, not for the live unit.
  if (grid::cell_bounds_code(cell) != 0) this->unit = unit;
  placement.cell = cell;
  placement.facing = unit->facing;
  start_hp = hp = logical->vitals.hp;
  start_mp = mp = logical->vitals.mp;
  level = logical->level;
  experience = logical->exp;
  this->hit = affected = hit;
  this->dead = hit && dead;
}

grid::grid_i work_t::target_cell() const {
  // The order matters: a covered cell wins over the participant's own placement, and the live unit
  // is asked only when neither is set.
  if (covers()) return cover_slot.cell;
  if (placement.cell.is_set()) return placement.cell;
  const auto live = unit.lock();
  return live ? live->get_cell() : grid::grid_i{};
}

int32_t work_t::side() const { return logical ? logical->side : 0; }

size_t work_t::group_index() const { return unit::side::index_of(logical ? logical->rules_side : unit::side::player); }

uint16_t work_t::voice_key() const { return logical ? static_cast<uint16_t>(logical->unit_id) : 0; }

bool unit_alive(unit::unit_t& unit) { return unit.logical()->alive; }

unit::rules_move_t movement_record(unit::unit_t& unit) { return unit.logical()->move; }

work_ptr make_work(const std::shared_ptr<unit::unit_t>& unit) { return make_work(unit, false, false, {}); }

work_ptr make_work(const std::shared_ptr<unit::unit_t>& unit, bool hit, bool dead, grid::grid_i cell) {
  // pre_shared::make supplies the weak self pointer that the constructor takes first, so the
  // arguments here start with the unit.
  return pre_shared::make<work_t>(unit, hit, dead, cell);
}

}  // namespace velmo::battle::activeinf
