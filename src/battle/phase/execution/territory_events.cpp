/*
 * Finds the territories under a unit and carries out what they do to it. The yes-or-no queries
 * change nothing, so a caller can ask them before it runs the matching action. The actions work on
 * lists of shared pointers collected beforehand, which lets them remove a territory from the map
 * while they go through the list.
 */
#include "battle/phase/execution/territory_events.h"

#include <fmt/format.h>

#include "battle/grid/grid.h"
#include "battle/stage/command_context.h"
#include "battle/stage/event_lists.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/recipes.h"
#include "battle/territory/flower.h"
#include "battle/territory/hotspot.h"
#include "battle/unit/unit.h"
#include "gamedata/text/text_table.h"
#include "vlib/log/exception.h"

namespace velmo::battle::phase {
namespace {

constexpr int32_t white_message = -1;

std::vector<std::weak_ptr<unit::unit_t>> alone(unit::unit_t& unit) { return {unit.shared_from_this()}; }

/// The spot goes once its events have ended for good, or have failed, which says whose entering it was.
void run_spot_events(system_t& system, territory::enterspot_t& spot, unit::unit_t& unit) try {
  system_t::command_context_t context{.first = unit_ref_of(unit)};
  // A false answer leaves the spot on the map, so its events can run again at a later entering.
  if (system.run_event_commands(spot.action, context)) system.territories->remove(&spot);
} catch (...) {
  // The spot goes before the error is passed on; otherwise the next unit to enter would meet the
  // same failure.
  system.territories->remove(&spot);
  rethrow_with_context(fmt::format("enter event of {} (unit {})", unit.name.view(), unit.unit_id));
}

}  // namespace

bool treads_on_something(system_t& system, unit::unit_t& unit) {
  const grid::grid_i cell = unit.get_cell();
  return !territories_under<territory::hotspot_t>(*system.territories, unit, cell).empty() ||
         !territories_under<territory::treasure_t>(*system.territories, unit, cell).empty();
}

bool stands_on_flower(system_t& system, unit::unit_t& unit) {
  return !territories_under<territory::flower_t>(*system.territories, unit, unit.get_cell()).empty();
}

bool enters_spot(system_t& system, unit::unit_t& unit) {
  return !territories_under<territory::enterspot_t>(*system.territories, unit, unit.get_cell()).empty();
}

void tread(system_t& system, unit::unit_t& unit) {
  const grid::grid_i cell = unit.get_cell();
  // Treasures come first, so the unit already holds the items when the hotspot events are fired.
  // Those are fired once, even where several hotspots overlap.
  for (const auto& treasure : territories_under<territory::treasure_t>(*system.territories, unit, cell)) {
    pick_up(system, unit, *treasure);
  }
  if (!territories_under<territory::hotspot_t>(*system.territories, unit, cell).empty()) {
    system.fire_unit_events(alone(unit), event_lists(system).hotspots);
  }
}

void visit_flower(system_t& system, unit::unit_t& unit) {
  // Without a flower underfoot neither light nor events follow. Overlapping flowers each light
  // their cells, but the events are fired once.
  if (!stands_on_flower(system, unit)) return;
  light_flowers(system, unit);
  system.fire_unit_events(alone(unit), event_lists(system).flowers);
}

void light_flowers(system_t& system, unit::unit_t& unit) {
  for (const auto& flower : territories_under<territory::flower_t>(*system.territories, unit, unit.get_cell())) {
    // The callback answers false to go on to the next cell. A flower may reach past the edge of
    // the grid, and cells out there get no disc.
    flower->any_cell([](grid::grid_i c) {
      if (grid::is_inside(c))
        fire_effect_at_cell({immediate_kind::flower_disc, 0}, static_cast<float>(c.x), static_cast<float>(c.y));
      return false;
    });
  }
}

void enter_spots(system_t& system, unit::unit_t& unit) {
  for (const auto& spot : territories_under<territory::enterspot_t>(*system.territories, unit, unit.get_cell())) {
    run_spot_events(system, *spot, unit);
  }
}

// The caller must hold a shared pointer to the treasure: its item is read again for the notice
// after the map has let go of it. A unit without a motion queue gets the item but no notice.
void pick_up(system_t& system, unit::unit_t& unit, territory::treasure_t& treasure) {
  unit.items.add_items({treasure.item});
  unit.invalidate_logical(true);
  system.territories->remove(&treasure);
  if (motion::container_t* motions = unit.motions()) {
    motion::push_lap_notice(*motions, motions->joined(), nullptr, {}, get_bt_text(treasure.item), white_message);
  }
}

}  // namespace velmo::battle::phase
