/*
 * Picks the unit that a summon puts on a cell, from the pool that the stage filled. Candidates set
 * aside by earlier calls are tried before new ones are drawn, and a drawn one that does not fit
 * joins them for a later cell. Each call can therefore change the shared pool and what the next
 * call finds.
 */
#include "battle/grid/grid.h"
#include "battle/grid/search.h"
#include "battle/system/summon_pool.h"
#include "battle/system/system.h"
#include "battle/unit/units.h"
#include "gamedata/tables/races.h"

namespace velmo::battle {
namespace {

constexpr int draws_per_summon = 100;

}  // namespace

std::optional<system_t::record_choice_t> system_t::choose_summon(grid::grid_i cell) {
  if (!summon_pool || !grid::is_inside(cell)) return std::nullopt;
  const bool occupied =
      units->find_if([&](const std::shared_ptr<unit::unit_t>& unit) { return unit->get_cell() == cell; }) != nullptr;
  const auto fits = [&](const record_choice_t& candidate) {
    // An occupied cell turns down every candidate, immobile objects included.
    if (occupied || !candidate.record) return false;
    // The race record that goes with the unit record that the stage chose, whatever level the unit is called at.
    const bt_race_t* race = find_race_info(candidate.record->race_id, candidate.record->level_key);
    // An immobile object stands on any ground.
    if (!race || (race->flags & race_flag::immobile_object)) return race != nullptr;
    return grid::cell_allows_move_type(race->base_move, grid::terrain_at(cell));
  };
  std::vector<record_choice_t>& set_aside = summon_pool->set_aside;
  for (auto entry = set_aside.begin(); entry != set_aside.end(); ++entry) {
    if (!fits(*entry)) continue;
    // Copied before the erase, which invalidates the entry.
    const record_choice_t chosen = *entry;
    set_aside.erase(entry);
    return chosen;
  }
  // The limit ends the search when nothing drawn suits the cell.
  for (int draw = 0; draw < draws_per_summon; ++draw) {
    const int32_t index = summon_pool->bag.choose();
    // The bag counts from 1: a draw of 1 takes `choices[0]`, and 0 ends the search.
    if (index < 1 || static_cast<size_t>(index) > summon_pool->choices.size()) return std::nullopt;
    const record_choice_t& candidate = summon_pool->choices[index - 1];
    if (fits(candidate)) return candidate;
    set_aside.push_back(candidate);
  }
  return std::nullopt;
}

}  // namespace velmo::battle
