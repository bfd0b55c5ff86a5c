/*
 * Works out where a skill can aim, shows it on the map and turns a confirmed cell into a running
 * command. Activation takes the reach from a cache shared by the selectors or computes it, then
 * sets up panels, cursor and cell choice. While the task is active, each step compares the
 * cursor's cell with the one last shown and redraws the affected area on a change. A chosen cell
 * goes through a confirmation, whose yes builds the command and pushes its runner.
 */
#include "battle/command/destination_selector.h"

#include <algorithm>

#include "battle/command/cell_choice.h"
#include "battle/command/command_menu.h"
#include "battle/command/command_runner.h"
#include "battle/command/manual_phase.h"
#include "battle/command/text_ids.h"
#include "battle/command/views/views.h"
#include "battle/grid/cursor_store.h"
#include "battle/grid/grid.h"
#include "battle/grid/grid_changer.h"
#include "battle/grid/panels/show_panels.h"
#include "battle/phase/commander.h"
#include "battle/rules/element.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "device/sound/cache/playback.h"
#include "gamedata/tables/ids.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::phase::manual {

/// One skill's reach from one cell among the units as they stand, and the areas worked out from it. The newest is
/// kept, so that aiming the same skill again from the same place works nothing out twice.
struct destination_selector_t::cache_t {
  // Weak, because the newest cache lives in a static and would otherwise keep a unit alive.
  std::weak_ptr<unit::unit_t> unit;
  int32_t skill_id = 0;
  grid::grid_i cell;
  grid::unit_map_t occupancy;
  std::unique_ptr<firing_record_t> record;
  // Filled cell by cell as areas are asked for, not in advance.
  std::map<grid::grid_i, command_t::points_t> points;

  // The same unit with the same skill misses the cache once it, or another unit in the map, stands
  // elsewhere: the record was computed for that exact occupancy.
  bool fits(const std::shared_ptr<unit::unit_t>& other, int32_t other_skill, const grid::unit_map_t& map) const {
    return unit.lock() == other && skill_id == other_skill && cell == other->get_cell() && occupancy == map;
  }
};

std::shared_ptr<destination_selector_t::cache_t>& destination_selector_t::newest_cache() {
  static std::shared_ptr<cache_t> cache;
  return cache;
}

// Drops the shared reference; a selector that still holds the cache keeps it until it goes itself.
void destination_selector_t::release_cache() { newest_cache().reset(); }

destination_selector_t::destination_selector_t(std::weak_ptr<destination_selector_t> self, manual_phase_t& phase,
                                               const std::shared_ptr<unit::unit_t>& unit, const unit::skill_t& skill,
                                               grid::grid_i origin, int32_t item_id)
    : task_t(phase), self_(self), phase_(&phase), unit_(unit), skill_(skill), origin_(origin), item_id_(item_id) {
  // Registered here and not on activation, so that coming back to the task does not add it twice.
  // The parameter is copied into self_, not moved, because it is still read here.
  if (const auto me = self.lock()) system->advancers.add(me);
}

void destination_selector_t::activate(int32_t) {
  // Finishing may release the last owner while this method is still running.
  const std::shared_ptr<destination_selector_t> keep = self_.lock();
  const std::shared_ptr<unit::unit_t> unit = unit_.lock();
  if (!unit || !skill_.skill) {
    finish(0);
    return;
  }
  const grid::unit_map_t occupancy = build_unit_cell_map(*unit);
  std::shared_ptr<cache_t>& newest = newest_cache();
  if (!newest || !newest->fits(unit, skill_.skill->id, occupancy)) {
    // A new object replaces the old one instead of being refilled, since another selector may
    // still point into the old record.
    newest = std::make_shared<cache_t>();
    newest->unit = unit;
    newest->skill_id = skill_.skill->id;
    newest->cell = unit->get_cell();
    newest->occupancy = occupancy;
    newest->record = std::make_unique<firing_record_t>(occupancy, *unit, *skill_.skill, unit->get_cell());
  }
  cache_ = newest;
  // A plain pointer into the cache; cache_ must be held as long as it is used.
  record_ = cache_->record.get();

  hold(grid::show_solid_panels(*system, reach_colour, record_->in_range));
  hold(grid::show_solid_panels(*system, target_colour, record_->targets));
  hold(hold_choice_grid_lines(*system, record_->in_range));
  // The cursor is placed before the area is shown, so the first area drawn belongs to the cell
  // where the cursor ends up.
  place_cursor();
  hold_cell_choice(
      *this, self_, *phase_, [this](grid::grid_i cell) { return is_target(cell); },
      [this](grid::grid_i cell) { choose(cell); });
  show_area(phase_->cursor()->cell());
}

void destination_selector_t::deactivate(int32_t argument) {
  // The area and the percentages are members, not handed to hold, so they have to be cleared here.
  area_.reset();
  percentages_.clear();
  shown_cell_ = {};
  task_t::deactivate(argument);
}

void destination_selector_t::advance(const core::step_input_t&) {
  if (!active()) return;
  const grid::grid_i cell = phase_->cursor()->cell();
  // The area is rebuilt when the cell changes, not at each step.
  if (cell != shown_cell_) show_area(cell);
}

const command_t::points_t& destination_selector_t::points_at(grid::grid_i cell) {
  auto found = cache_->points.find(cell);
  // Computed on first request and then reused. The returned reference stays valid when more cells
  // are added, because std::map does not move its elements.
  if (found == cache_->points.end()) found = cache_->points.emplace(cell, compute_points_both(*record_, cell)).first;
  return found->second;
}

bool destination_selector_t::is_target(grid::grid_i cell) const {
  // Before the first activation there is no record, and no cell is a target.
  return record_ && std::ranges::find(record_->targets, cell) != record_->targets.end();
}

void destination_selector_t::place_cursor() {
  const auto& cursor = phase_->cursor();
  // A cursor that already stands on a target is left alone, as when the player returns from the
  // confirmation.
  if (is_target(cursor->cell()) || record_->targets.empty()) return;
  const std::shared_ptr<unit::unit_t> unit = unit_.lock();
  // The first point whose area holds somebody else, or else the first point.
  for (const grid::grid_i point : record_->targets) {
    for (const grid::grid_i cell : points_at(point).cells) {
      const std::shared_ptr<unit::unit_t> there = phase_->unit_at(cell);
      // Any other unit counts, whichever side it is on. If the first target's area holds just the
      // acting unit and the second's holds another, the cursor goes to the second.
      if (there && there != unit) {
        cursor->set(point);
        return;
      }
    }
  }
  cursor->set(record_->targets.front());
}

void destination_selector_t::show_area(grid::grid_i cell) {
  // Stored even when the cell is no target; otherwise advance would call this again at each step.
  shown_cell_ = cell;
  area_.reset();
  percentages_.clear();
  const std::shared_ptr<unit::unit_t> unit = unit_.lock();
  if (!unit || !is_target(cell)) return;
  const command_t::points_t& points = points_at(cell);
  area_ = grid::show_pulse_panels(*system, cell, points.cells);
  // A skill marked with own_element takes the element of the unit that uses it.
  const int32_t element =
      skill_.skill->element != velmo::own_element ? skill_.skill->element : unit->logical()->element;
  for (const std::weak_ptr<unit::unit_t>& concerned : record_->units) {
    const std::shared_ptr<unit::unit_t> target = concerned.lock();
    // The record lists units for the whole reach, so those outside this cell's area are skipped.
    if (!target || std::ranges::find(points.cells, target->get_cell()) == points.cells.end()) continue;
    const double relation = activeinf::element_relation(element, target->logical()->element);
    // A relation of 0 puts no percentage over the unit.
    if (relation != 0) percentages_.push_back(target->show_affinity(static_cast<float>(relation)));
  }
}

void destination_selector_t::choose(grid::grid_i cell) {
  if (!is_target(cell)) return;
  sound::play("se001");
  // The confirmation holds this callback, which must not prolong the selector's life; a yes that
  // comes after it has gone does nothing.
  const std::weak_ptr<destination_selector_t> weak = self_;
  phase_->push_task(pre_shared::make<confirmation_t>(*phase_, text_id::confirm_command,
                                                     [weak, cell](bool yes) {
                                                       if (const auto task = weak.lock(); task && yes)
                                                         task->carry_out(cell);
                                                     }),
                    0);
}

void destination_selector_t::carry_out(grid::grid_i cell) {
  auto command = std::make_shared<command_t>();
  // Copies the skill part into the command; the fields that command_t adds are set separately.
  static_cast<unit::skill_t&>(*command) = skill_;
  command->skill_id = skill_.skill->id;
  // The unit's cell before its move goes in as before, and the aimed cell as target. An item_id of
  // 0 means that no item is spent.
  const command_t::pack_t pack{
      .unit = unit_, .before = origin_, .command = command, .item_id = item_id_, .target = cell};
  if (const std::shared_ptr<commander_t> commander = make_commander(pack)) {
    phase_->push_task(pre_shared::make<command_runner_t>(*phase_, commander), 0);
  }
}

}  // namespace velmo::battle::phase::manual
