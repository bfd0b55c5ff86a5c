/*
 * Picks the cell an enemy unit moves to. The public ways in differ in their candidates: a target
 * cell, contested hotspots, or places beside opponents. Cells within this turn's reach go straight
 * to choose_cell_and_move, which adds up a score for each and tries them from the best down.
 * Farther goals go through approach, which walks back along search_b_ to cells that search_a_
 * reached and has those scored. The searches, the occupancy maps and reachable_ are shared
 * members: go_to_target and go_to_hotspot refresh them with search_from, but approach_opponents
 * reads them as they are, so its caller must have searched for the same unit.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <ranges>

#include "battle/ai/ai_task.h"
#include "battle/ai/brain.h"
#include "battle/ai/effect_queries.h"
#include "battle/phase/firing.h"
#include "battle/rules/battle_math.h"
#include "battle/system/system.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "gamedata/grid/bound_table.h"
#include "vlib/random/shared_random.h"
#include "vlib/random/shuffle.h"

// Where an enemy unit goes: the cell score map that ranks candidate cells, and the ways of finding candidates.
namespace velmo::battle::phase::automatic {
namespace {

using unit_ptr = std::shared_ptr<unit::unit_t>;

/// The passive that makes a unit seek high ground.
constexpr int32_t likes_height_passive = 0x2000025;
constexpr int32_t water_element = 5;
constexpr int32_t distance_horizon = 10;  ///< Opponents farther than this do not pull.
constexpr int32_t approach_limit = 400;   ///< The approach gives up at this many steps.
constexpr float threat_penalty = 1.0f;
// Far smaller than the other weights, so it hardly does more than settle ties in favour of
// staying.
constexpr float stay_bonus = 0.001f;
constexpr float hotspot_bonus = 0.5f;
constexpr float terrain_bonus = 0.5f;
constexpr float placement_bonus = 0.2f;
constexpr float dead_end_weight = 0.2f;
constexpr float distance_weight = 0.1f;

/// The walk back of the approach looks at its neighbours in this order.
constexpr grid::grid_i walk_back_steps[] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};

struct candidate_t {
  grid::grid_i cell;
  float score = 0;
};

/// The steps of a cell in a search, -1 where it reached none.
int32_t steps_in(const grid::grid_search_result_t& search, grid::grid_i cell) {
  const grid::reach_t* reach = search.at(cell);
  return reach ? reach->steps : -1;
}

bool is_opponent(const unit::unit_t& unit, unit::unit_t& other) {
  return other.side != unit.side && !(other.flags & unit::flag::immobile_object) && other.logical()->alive;
}

std::vector<unit_ptr> opponents_of(unit::unit_t& unit) {
  std::vector<unit_ptr> found;
  unit.units->for_each([&](const unit_ptr& other) {
    if (is_opponent(unit, *other)) found.push_back(other);
  });
  return found;
}

void sort_unique(std::vector<grid::grid_i>& cells) {
  // The order matters beyond removing duplicates: threatened cells are later looked up by binary
  // search.
  std::ranges::sort(cells);
  cells.erase(std::ranges::unique(cells).begin(), cells.end());
}

int32_t manhattan(grid::grid_i a, grid::grid_i b) {
  // The sum is taken in 64 bits and capped, so that extreme coordinates, such as those of a unit
  // off the map, cannot overflow.
  return static_cast<int32_t>(std::min<int64_t>(std::abs(int64_t{a.x} - b.x) + std::abs(int64_t{a.y} - b.y),
                                                std::numeric_limits<int32_t>::max()));
}

bool can_use_kind(unit::unit_t& unit, const skill_record_t& skill) {
  const unit::abilities_t& a = unit.logical()->abilities;
  return skill.has(skill_flag::basic) ? a.can_use_flagged : a.can_use_other;
}

/// A reach beyond the user's own cell, help that comes from close by, or a skill the unit cannot use now: then the
/// unit had better not stand close to its opponents or in a corner.
bool keeps_clear(unit::unit_t& unit, const skill_record_t& skill) {
  constexpr int32_t single_cell = 1;
  // Tested first, so a skill with this flag never asks for distance, whatever its reach or
  // effects.
  if (skill.has(skill_flag::ignores_distance)) return false;
  if (grid::bound_for(skill.reach).distance_range().end > 1) return true;
  if (!can_use_kind(unit, skill)) return true;
  const auto& effects = effects_of(skill);
  if (effects.empty()) return false;
  // Only the first effect counts; a repair or a condition further down the list does not make the
  // unit keep clear.
  const activeinf::activeinf_t& first = *effects.front();
  return (is_code(first, effect_code_t::repair) && !first.is_reversed()) ||
         (is_code(first, effect_code_t::add_condition) && skill.has(skill_flag::targets_allies) &&
          skill.reach == single_cell && skill.area == single_cell) ||
         is_code(first, effect_code_t::del_condition) || is_code(first, effect_code_t::grow);
}

/// The cells from which the opponent's skill could reach, wherever the opponent goes this turn.
std::vector<grid::grid_i> threatened_cells(unit::unit_t& opponent, const skill_record_t& skill, grid::unit_map_t map,
                                           const std::vector<grid::grid_i>& stands) {
  std::vector<grid::grid_i> threatened;
  for (const grid::grid_i stand : stands) {
    int32_t& entry = map[grid::index_of(stand)];
    // The opponent is entered on one stand at a time, in a map passed by value, so the caller's
    // map stays untouched. The old entry is put back once the record has been used; otherwise the
    // opponent would seem to stand on several cells at once.
    const int32_t before = std::exchange(entry, 1);
    const firing_record_t record(map, opponent, skill, stand);
    // Points that are merely in range count as well as present targets, since the unit may be the
    // one to step there.
    for (const auto* list : {&record.targets, &record.in_range}) {
      for (const grid::grid_i point : *list) {
        const auto cells = compute_points_both(record, point).cells;
        threatened.insert(threatened.end(), cells.begin(), cells.end());
      }
    }
    entry = before;
  }
  // Without duplicates, a cell costs a candidate one penalty per skill, however many stands reach
  // it.
  sort_unique(threatened);
  return threatened;
}

void add_threat(unit::unit_t& unit, const grid::unit_map_t& other_map, std::vector<candidate_t>& candidates) {
  // Each basic skill aimed at opponents takes a full point from every candidate it threatens, so a
  // cell within reach of three such skills scores -3. Opponents that are not active or are off the
  // map add nothing.
  for (const unit_ptr& opponent : opponents_of(unit)) {
    unit::logical_t& seen = *opponent->logical();
    if (!seen.abilities.active) continue;
    grid::unit_map_t map = other_map;
    // The unit is about to leave its cell, so the opponent's search must not treat it as occupied.
    if (grid::is_inside(unit.get_cell())) map[grid::index_of(unit.get_cell())] = 0;
    const grid::grid_i home = opponent->get_cell();
    if (!grid::is_inside(home)) continue;
    std::vector<grid::grid_i> stands{home};
    if (seen.abilities.can_move) {
      const auto search = grid::grid_search(map, home, {seen.move.ground, seen.move.water, seen.move.jump},
                                            seen.move.pass_through, false);
      stands = search.reachable_cells();
      // The opponent may also strike without moving, so its own cell is added if the search left
      // it out. It goes in at its sorted place to keep the list ordered.
      if (!std::ranges::binary_search(stands, home)) {
        stands.insert(std::ranges::lower_bound(stands, home), home);
        map[grid::index_of(home)] = 0;
      }
    }
    for (const unit::skill_t& entry : seen.command_list()) {
      if (!entry.skill || !entry.skill->has(skill_flag::targets_opponents) || !entry.skill->has(skill_flag::basic)) {
        continue;
      }
      const auto threatened = threatened_cells(*opponent, *entry.skill, map, stands);
      for (candidate_t& candidate : candidates) {
        if (std::ranges::binary_search(threatened, candidate.cell)) candidate.score -= threat_penalty;
      }
    }
  }
}

/// Threat becomes a share of the worst; any gain a share of the best.
void normalise(std::vector<candidate_t>& candidates) {
  const auto by_score = [](const candidate_t& c) { return c.score; };
  // The list must not be empty, which the caller sees to. Scores of -3, -1 and 0 become -1, -0.33
  // and 0, so that the number of opponents does not drown the bonuses added afterwards.
  const float smallest = std::ranges::min(candidates, {}, by_score).score;
  if (smallest < 0 && smallest != -1) {
    for (candidate_t& c : candidates) {
      if (c.score < 0) c.score *= -1 / smallest;
    }
  }
  const float largest = std::ranges::max(candidates, {}, by_score).score;
  if (largest > 0 && largest != 1) {
    for (candidate_t& c : candidates) {
      if (c.score > 0) c.score *= 1 / largest;
    }
  }
}

void add_distance(unit::unit_t& unit, std::vector<candidate_t>& candidates) {
  std::vector<grid::grid_i> cells;
  for (const unit_ptr& opponent : opponents_of(unit)) cells.push_back(opponent->get_cell());
  for (candidate_t& candidate : candidates) {
    // Only the nearest opponent counts, and nearness costs score: distance 1 costs (11 - 1) * 0.1
    // = 1.0, distance 9 costs 0.2, and 10 or more costs nothing.
    int32_t nearest = distance_horizon;
    for (const grid::grid_i cell : cells) nearest = std::min(nearest, manhattan(candidate.cell, cell));
    if (nearest < distance_horizon)
      candidate.score -= static_cast<float>(distance_horizon + 1 - nearest) * distance_weight;
  }
}

/// Cells with three or four sides shut, and the corridors that lead only to them, for as many passes as the unit's
/// larger range: a unit that stops there can be cornered.
void add_dead_ends(unit::unit_t& unit, std::vector<candidate_t>& candidates) {
  struct entry_t {
    std::optional<size_t> candidate;
    float value = 0;
    bool wall = false;
  };
  unit::logical_t& seen = *unit.logical();
  const int32_t passes = std::max(seen.move.ground, seen.move.water);
  // Holds both walls, which have no candidate, and dead ends found so far. Anything absent counts
  // as open, including cells that are no candidates; other units do not block, only terrain and
  // the map edge do.
  std::map<grid::grid_i, entry_t> marks;
  for (int32_t pass = 0; pass < passes; ++pass) {
    std::vector<std::pair<size_t, float>> dead_ends;
    for (size_t i = 0; i < candidates.size(); ++i) {
      const grid::grid_i cell = candidates[i].cell;
      if (marks.contains(cell)) continue;
      int blocked = 0;
      float value = 0;
      for (const grid::grid_i step : grid::neighbour_steps) {
        const grid::grid_i next = cell + step;
        if (!grid::is_inside(next)) {
          ++blocked;
        } else if (const auto found = marks.find(next); found == marks.end()) {
          if (!grid::cell_allows_move_type(seen.base_move, grid::terrain_at(next))) {
            marks.emplace(next, entry_t{.wall = true});
            ++blocked;
          }
        } else if (found->second.wall) {
          ++blocked;
        } else if (found->second.value > 0) {
          ++blocked;
          // A corridor cell takes half the value of the worst dead end beside it. A pocket of
          // value 1 gives the next cell 0.5 and the one after it 0.25, which cost 0.2, 0.1 and
          // 0.05 in the end.
          value = std::max(value, found->second.value / 2);
        }
      }
      if (blocked >= 3) dead_ends.emplace_back(i, value == 0 ? 1.0f : value);
    }
    // A pass that finds nothing new leaves the marks of dead ends as they were, so further passes
    // could not either.
    if (dead_ends.empty()) break;
    // Entered only after the whole pass, so that a pass builds on earlier ones alone and the order
    // of the candidates does not matter.
    for (const auto& [index, value] : dead_ends) {
      auto [found, added] = marks.try_emplace(candidates[index].cell, entry_t{.candidate = index, .value = value});
      if (!added) found->second.value = std::max(found->second.value, value);
    }
  }
  for (const auto& [cell, entry] : marks) {
    if (entry.candidate && entry.value > 0) candidates[*entry.candidate].score -= entry.value * dead_end_weight;
  }
}

int32_t raised_level(grid::grid_i cell) {
  int64_t sum = 0;
  int32_t count = 0;
  for (int32_t dy = -1; dy <= 1; ++dy) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
      const grid::grid_i around{cell.x + dx, cell.y + dy};
      const int32_t level = grid::is_inside(around) ? grid::height_level(around) : grid::grid_i::unset;
      if (level == grid::grid_i::unset) continue;
      sum += level;
      ++count;
    }
  }
  // The mean of the cell and its neighbours can raise a level but not lower it. A cell at 2 among
  // eight at 4 has the mean 34 / 9 and counts as 4; a peak of 4 among zeros keeps its 4.
  const int32_t own = grid::height_level(cell);
  if (count == 0) return own;
  return std::max(own, static_cast<int32_t>(round_half_even(static_cast<double>(sum) / count)));
}

/// A candidate that neither it nor any cell around it has a height is no perch: it gains nothing, and the spread of
/// the others is taken without it.
void add_height(unit::unit_t& unit, std::vector<candidate_t>& candidates) {
  const auto& passives = *unit.logical()->passives;
  if (std::ranges::none_of(passives, [](const auto& p) { return p->id == likes_height_passive; })) return;
  std::vector<int32_t> levels;
  for (const candidate_t& c : candidates) levels.push_back(raised_level(c.cell));
  auto known = levels | std::views::filter([](int32_t level) { return level != grid::grid_i::unset; });
  // The minimum and maximum of an empty range are undefined, hence the early return.
  if (known.empty()) return;
  const auto [low, high] = std::ranges::minmax(known);
  // Equal levels give no preference, and the division below would be by zero. With levels from 1
  // to 5, a cell at 3 gains 0.5.
  if (low >= high) return;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (levels[i] == grid::grid_i::unset) continue;
    candidates[i].score += static_cast<float>(levels[i] - low) / static_cast<float>(high - low);
  }
}

void add_terrain_and_hotspots(unit::unit_t& unit, std::vector<candidate_t>& candidates) {
  unit::logical_t& seen = *unit.logical();
  for (candidate_t& candidate : candidates) {
    if (!grid::is_inside(candidate.cell)) continue;
    unit.system->territories->for_each([&](territory::territory_t& t) {
      const auto* hotspot = dynamic_cast<territory::hotspot_t*>(&t);
      // The bonus is added for each hotspot of the unit's side that covers the cell, so
      // overlapping ones add up.
      if (hotspot && hotspot->state().owner == unit.side && t.contains(candidate.cell))
        candidate.score += hotspot_bonus;
      return false;
    });
    const int32_t terrain = grid::terrain_at(candidate.cell);
    if (terrain == grid::terrain::water && seen.element == water_element) candidate.score += terrain_bonus;
    if (terrain == grid::terrain::flyers_only && seen.move.jump == move_power_t::flying_jump) {
      candidate.score += terrain_bonus;
    }
  }
}

/// Next to the units that a placing skill would stand by.
void add_placement(const grid::unit_map_t& map, std::vector<candidate_t>& candidates) {
  for (size_t i = 0; i < map.size(); ++i) {
    if (map[i] != 2) continue;
    const grid::grid_i cell = grid::cell_of_index(i);
    for (const grid::grid_i step : grid::neighbour_steps) {
      const auto found = std::ranges::find(candidates, cell + step, &candidate_t::cell);
      // A cell beside two such units gains twice, 0.4 in all; neighbours that are no candidates
      // are passed over.
      if (found != candidates.end()) found->score += placement_bonus;
    }
  }
}

/// The hotspots that a side may still take, each with its urgency: nearly won ones first.
template <class Visit>
void for_each_contested_hotspot(unit::unit_t& unit, int32_t other_side, Visit visit) {
  unit.system->territories->for_each([&](territory::territory_t& t) {
    auto* hotspot = dynamic_cast<territory::hotspot_t*>(&t);
    if (!hotspot) return false;
    const territory::hotspot_state_t& state = hotspot->state();
    if (state.owner != 0 && state.owner != other_side) return false;
    // A neutral hotspot with power 5 and count 3 has the key 2, and at count 5 it drops out with
    // 0. One held by the other side still has 1 then. Visits follow the order of the territories;
    // sorting by key is left to the caller.
    const int32_t key = (state.owner != 0 ? 1 : 0) + hotspot->power() - state.count;
    if (key > 0) visit(*hotspot, key);
    return false;
  });
}

}  // namespace

bool ai_task_t::choose_cell_and_move(unit::unit_t& unit, const std::vector<grid::grid_i>& cells,
                                     const skill_record_t* skill) {
  if (cells.empty()) return false;
  // A lone cell has no rival, so the scoring is skipped.
  if (cells.size() == 1) return try_move(unit, cells.front());
  std::vector<candidate_t> candidates;
  for (const grid::grid_i cell : cells) candidates.push_back({cell});
  add_threat(unit, other_map_, candidates);
  // Has to come before the other terms, so that only the threat is scaled and the bonuses keep
  // their weights.
  normalise(candidates);
  // Without a skill the unit's basic one decides whether to keep clear; the placing rules below
  // look only at the skill passed in.
  const skill_record_t* scored = skill ? skill : (unit.data ? unit.data->basic_skill() : nullptr);
  if (scored && keeps_clear(unit, *scored)) {
    add_distance(unit, candidates);
    add_dead_ends(unit, candidates);
  }
  add_height(unit, candidates);
  const bool placing = skill && skill->has(skill_flag::ignores_distance);
  if (!placing) add_terrain_and_hotspots(unit, candidates);
  if (placing) add_placement(skill->has(skill_flag::targets_allies) ? other_map_ : own_map_, candidates);
  const auto own = std::ranges::find(candidates, unit.get_cell(), &candidate_t::cell);
  if (own != candidates.end()) own->score += stay_bonus;
  // Shuffling and then sorting stably leaves cells of equal score in random order, so the unit
  // does not always favour the same side.
  shuffle(candidates, shared_random());
  std::ranges::stable_sort(candidates, std::ranges::greater{}, &candidate_t::score);
  // A refused move is not the end: the next best cell is tried.
  for (const candidate_t& candidate : candidates) {
    if (try_move(unit, candidate.cell)) return true;
  }
  return false;
}

bool ai_task_t::approach(unit::unit_t& unit, std::vector<goal_t> goals) {
  if (goals.empty()) return false;
  unit::logical_t& seen = *unit.logical();
  const int32_t range = std::max(seen.move.ground, seen.move.water);
  const auto steps_b = [&](grid::grid_i c) { return steps_in(search_b_, c); };
  const auto reached_a = [&](grid::grid_i c) { return steps_in(search_a_, c) != -1; };
  // Goals are taken in bands, nearest first: with a range of 4 the limits are 8, 12, 16 and so on.
  // A farther band is tried only if the nearer ones led to no move.
  for (int64_t threshold = 2 * int64_t{range}; threshold < approach_limit; threshold += range) {
    // The partition puts the goals within the limit last, so the range from near_end on is this
    // band. Goals that search_b_ did not reach have -1 steps and fall into the first band, where
    // they yield no entries.
    const auto near_end = std::ranges::stable_partition(goals, [&](const goal_t& g) { return g.steps > threshold; });
    std::vector<grid::grid_i> entries;
    for (auto goal = near_end.begin(); goal != goals.end(); ++goal) {
      std::vector<grid::grid_i> visited{goal->cell}, frontier{goal->cell};
      while (!frontier.empty()) {
        const grid::grid_i cell = frontier.back();
        frontier.pop_back();
        const int32_t steps = steps_b(cell);
        for (const grid::grid_i step : walk_back_steps) {
          const grid::grid_i next = cell + step;
          // Each step back goes to a cell exactly one step less, tracing shortest paths. The test
          // for -1 matters at a cell with 0 steps, where steps - 1 would match unreached
          // neighbours.
          if (!grid::is_inside(next) || steps_b(next) == -1 || steps_b(next) != steps - 1) continue;
          // The walk ends at the first cell that search_a_ reached and does not go on behind it.
          // Testing starts with the goal's neighbours, so the goal of a walk is not itself its
          // entry.
          if (reached_a(next)) {
            entries.push_back(next);
          } else if (std::ranges::find(visited, next) == visited.end()) {
            visited.push_back(next);
            frontier.push_back(next);
          }
        }
      }
    }
    // This band has had its chance; removing it leaves only farther goals for the next limit.
    goals.erase(near_end.begin(), goals.end());
    sort_unique(entries);
    // Occupied cells are no place to stop, except the unit's own, where it may stay.
    std::erase_if(entries, [&](grid::grid_i c) { return c != unit.get_cell() && own_map_[grid::index_of(c)] != 0; });
    if (!entries.empty() && choose_cell_and_move(unit, entries, nullptr)) return true;
    // Without a range the threshold cannot grow, so one pass is all there is.
    if (goals.empty() || range <= 0) break;
  }
  return false;
}

bool ai_task_t::go_to_target(unit::unit_t& unit) {
  data_t* brain = brain_of(unit);
  if (!brain || !unit.logical()->abilities.can_move || !grid::is_inside(brain->target)) return false;
  const grid::grid_i target = brain->target;
  // Must come first: the maps, reachable_ and search_b_ read below have to belong to this unit.
  search_from(unit);
  const bool free = target == unit.get_cell() || own_map_[grid::index_of(target)] == 0;
  if (std::ranges::binary_search(reachable_, target) && free && try_move(unit, target)) return true;
  const unit::rules_move_t& move = unit.logical()->move;
  // Measured from the target outwards, so that each reachable cell can be compared by how far it
  // still is from the target.
  const auto from_target =
      grid::grid_search(own_map_, target, {move.ground, move.water, move.jump}, move.pass_through, true);
  // Stays empty when no reachable cell connects to the target; then only the direct approach
  // remains.
  std::optional<int32_t> closest;
  for (const grid::grid_i cell : reachable_) {
    const int32_t steps = steps_in(from_target, cell);
    if (steps != -1) closest = std::min(closest.value_or(steps), steps);
  }
  // A closest distance of 0 means the target itself is taken: no ring lies nearer, so it is approached directly.
  if (closest && *closest > 0) {
    std::vector<goal_t> ring;
    for (size_t i = 0; i < from_target.cells.size(); ++i) {
      // The ring is one step nearer the target than the unit can get now: if its best cell is 6
      // steps away, these are the cells at 5. Walking back from them leads to cells at the edge of
      // its reach.
      if (from_target.cells[i].steps != *closest - 1) continue;
      const grid::grid_i cell = grid::cell_of_index(i);
      ring.push_back({cell, steps_in(search_b_, cell)});
    }
    if (approach(unit, std::move(ring))) return true;
  }
  return approach(unit, {{target, steps_in(search_b_, target)}});
}

bool ai_task_t::go_to_hotspot(unit::unit_t& unit) {
  if (!unit.logical()->abilities.can_move) return false;
  search_from(unit);
  // An ordered map, so the loop below starts with the smallest key, the hotspot closest to being
  // won. Cells of hotspots with the same key compete in one scoring.
  std::map<int32_t, std::vector<grid::grid_i>> by_key;
  for_each_contested_hotspot(unit, other_side(), [&](territory::hotspot_t& hotspot, int32_t key) {
    for (const grid::grid_i cell : unit::rect_cells(hotspot.x0, hotspot.y0, hotspot.x1, hotspot.y1)) {
      if (!std::ranges::binary_search(reachable_, cell)) continue;
      if (cell != unit.get_cell() && own_map_[grid::index_of(cell)] != 0) continue;
      by_key[key].push_back(cell);
    }
  });
  for (const auto& [key, cells] : by_key) {
    if (choose_cell_and_move(unit, cells, nullptr)) return true;
  }
  return false;
}

bool ai_task_t::approach_opponents(unit::unit_t& unit) {
  std::vector<goal_t> goals;
  std::vector<grid::grid_i> taken;
  const auto add_goal = [&](grid::grid_i cell) {
    // Hotspot cells may also lie beside an opponent, and each cell should be a goal only once.
    if (std::ranges::find(taken, cell) != taken.end()) return;
    taken.push_back(cell);
    goals.push_back({cell, steps_in(search_b_, cell)});
  };
  const skill_record_t* basic = unit.data ? unit.data->basic_skill() : nullptr;
  // Also guards the pointer: in_window reads basic and is called only when this is true.
  const bool windowed = basic && (basic->height_min != skill_record_t::no_height_min ||
                                  basic->height_max != skill_record_t::no_height_max);
  const auto opponents = opponents_of(unit);
  const auto in_window = [&](grid::grid_i cell) {
    const int32_t level = grid::height_level(cell);
    for (const grid::grid_i step : grid::neighbour_steps) {
      const grid::grid_i next = cell + step;
      if (!grid::is_inside(next)) continue;
      for (const unit_ptr& opponent : opponents) {
        if (opponent->get_cell() != next) continue;
        // The opponent's height is taken relative to the cell: from level 3, an opponent at 5
        // gives 2, which fits a window of -1 to 2 but not one of -1 to 1.
        const int64_t difference = int64_t{grid::height_level(next)} - level;
        if (difference >= basic->height_min && difference <= basic->height_max) return true;
      }
    }
    return false;
  };
  for (size_t i = 0; i < search_b_.cells.size(); ++i) {
    const grid::reach_t& reach = search_b_.cells[i];
    // Takes cells from the whole of search_b_, not just this turn's reach, since approach can head
    // for goals several turns away.
    if (!reach.reached() || !(reach.flags & grid::reach_flag::zone_adjacent)) continue;
    const grid::grid_i cell = grid::cell_of_index(i);
    if (!windowed || in_window(cell)) add_goal(cell);
  }
  for_each_contested_hotspot(unit, other_side(), [&](territory::hotspot_t& hotspot, int32_t) {
    for (const grid::grid_i cell : unit::rect_cells(hotspot.x0, hotspot.y0, hotspot.x1, hotspot.y1)) {
      // Unlike go_to_hotspot, this accepts cells out of reach or occupied, and ignores the key:
      // approach ranks goals by steps alone.
      if (grid::is_inside(cell)) add_goal(cell);
    }
  });
  return approach(unit, std::move(goals));
}

}  // namespace velmo::battle::phase::automatic
