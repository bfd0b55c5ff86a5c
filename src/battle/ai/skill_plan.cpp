/*
 * Decides a unit's skill use in two stages: where to stand before the move and whom to hit after
 * it. try_skill plans the given skill, then the basic one, then a plain approach; plan_skill_use
 * scores the target points from each free reachable cell and offers the cells best group first.
 * After the move, build_skill_command starts afresh from the unit's present position, and
 * choose_target applies a scoring of its own. A planning_t holds raw unit pointers and a snapshot
 * of positions, so it must not outlive the call that made it.
 */
#include <algorithm>
#include <limits>
#include <map>
#include <optional>

#include "battle/ai/ai_task.h"
#include "battle/ai/automatic_phase.h"
#include "battle/ai/brain.h"
#include "battle/ai/effect_queries.h"
#include "battle/ai/planning.h"
#include "battle/phase/firing.h"
#include "battle/rules/battle_math.h"
#include "battle/rules/cells.h"
#include "battle/rules/element.h"
#include "battle/system/system.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "gamedata/config/config.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/tables/ids.h"
#include "vlib/object/pre_shared.h"
#include "vlib/random/choice_bags.h"
#include "vlib/random/shared_random.h"

// Which skill an enemy unit uses, on whom and from where: the plan before the move and the command after it.
namespace velmo::battle::phase::automatic {
namespace {

using unit_ptr = std::shared_ptr<unit::unit_t>;

constexpr int32_t fortune_skill = 0x1000502;
// The order matters: the entry at index i takes its weight from config id fortune_weights + i.
constexpr int32_t fortune_outcomes[] = {0x1000591, 0x1000592, 0x1000593, 0x1000594};
constexpr uint32_t usage_conditions = skill_flag::if_target_can_attack | skill_flag::if_target_is_threatened;
constexpr int32_t worthless = -1;  ///< A target valued 0 counts against the point.
// Compared as unsigned: a key of -1 becomes 0xffffffff, lies above this bound and keeps the stand
// from being filed.
constexpr int32_t unfiled_key = 0x7fffffff;

namespace key {
// Two orders apply to these keys. score_point walks its groups in signed order, where -1 comes
// first; plan_skill_use ranks points as unsigned, where 0 is best and -1 last.
constexpr int32_t plain = 0;
constexpr int32_t unpushable = 1;
constexpr int32_t pushed_away = 2;
constexpr int32_t on_territory = -1;
}  // namespace key

bool has_usage_condition(const skill_record_t& skill) { return skill.flags & usage_conditions; }

target_value_t value_100() {
  return [](unit::logical_t&) { return 100; };
}

/// The units that a record lists, by the cell they stand on; the user stands where it would act from.
std::multimap<grid::grid_i, unit_ptr> units_by_cell(const firing_record_t& record, const unit::unit_t& user) {
  std::multimap<grid::grid_i, unit_ptr> found;
  for (const auto& weak : record.units) {
    // A unit that no longer exists is skipped. The user is filed under record.origin, since the
    // record may be built for a cell it has not moved to.
    if (const unit_ptr unit = weak.lock()) found.emplace(unit.get() == &user ? record.origin : unit->get_cell(), unit);
  }
  return found;
}

}  // namespace

// --- The planning context ---

planning_t::planning_t(ai_task_t& task) : task(task) {}

const grid::unit_map_t& planning_t::side_map(int32_t side) {
  auto found = side_maps.find(side);
  if (found == side_maps.end()) found = side_maps.emplace(side, build_unit_cell_map(*task.system->units, side)).first;
  return found->second;
}

const std::vector<grid::grid_i>& planning_t::attack_cells(unit::unit_t& unit) {
  // The cell belongs to the key because plan_skill_use shifts the user's home from stand to stand,
  // and strike cells worked out for one stand would be wrong for the next.
  const auto key = std::make_pair(&unit, unit.get_cell());
  if (const auto found = attack_cells_.find(key); found != attack_cells_.end()) return found->second;
  std::vector<grid::grid_i> cells;
  const skill_record_t* basic = unit.data ? unit.data->basic_skill() : nullptr;
  if (basic && grid::is_inside(unit.get_cell())) {
    const grid::unit_map_t& map = side_map(unit.side);
    const unit::rules_move_t& move = unit.logical()->move;
    const auto search =
        grid::grid_search(map, unit.get_cell(), {move.ground, move.water, move.jump}, move.pass_through, false);
    for (const grid::grid_i stand : search.reachable_cells()) {
      const firing_record_t record(map, unit, *basic, stand);
      for (const grid::grid_i point : record.targets) {
        const auto affected = compute_points_both(record, point).cells;
        cells.insert(cells.end(), affected.begin(), affected.end());
      }
    }
    // Overlapping stands repeat cells. Sorting makes the duplicates adjacent for unique, and
    // usage_condition_met needs the order for its binary searches.
    std::ranges::sort(cells);
    cells.erase(std::ranges::unique(cells).begin(), cells.end());
  }
  return attack_cells_.emplace(key, std::move(cells)).first->second;
}

int32_t planning_t::value(unit::unit_t& unit, const target_value_t& function) {
  // The key is the unit alone, so one planning_t must serve a single worth function. 0 marks an
  // entry not worked out yet, which is why a real 0 is stored as -1.
  int32_t& cached = values_[&unit];
  if (cached == 0) {
    cached = function(*unit.logical());
    if (cached == 0) cached = worthless;
  }
  return cached;
}

// With both condition flags set, the can-attack test answers alone. Without living opponents its
// negated form holds, while the threatened test fails in either form.
bool usage_condition_met(uint32_t flags, unit::unit_t& target, planning_t& planning) {
  if (!(flags & usage_conditions)) return true;
  const auto living_opponents = [&] {
    std::vector<unit_ptr> found;
    target.units->for_each([&](const unit_ptr& other) {
      if (other->side != target.side && !(other->flags & unit::flag::immobile_object) && other->logical()->alive) {
        found.push_back(other);
      }
    });
    return found;
  }();
  const bool negated = flags & skill_flag::usage_negated;
  if (flags & skill_flag::if_target_can_attack) {
    const std::vector<grid::grid_i>& cells = planning.attack_cells(target);
    const bool can_attack = std::ranges::any_of(
        living_opponents, [&](const unit_ptr& o) { return std::ranges::binary_search(cells, o->get_cell()); });
    return negated ? !can_attack : can_attack;
  }
  // Negated, this asks for at least one opponent that cannot reach the target, not for none that
  // can: with two opponents of which one reaches, both forms are true.
  bool some_reach = false, some_do_not = false;
  for (const unit_ptr& opponent : living_opponents) {
    (std::ranges::binary_search(planning.attack_cells(*opponent), target.get_cell()) ? some_reach : some_do_not) = true;
    if (some_reach && some_do_not) break;
  }
  return negated ? some_do_not : some_reach;
}

// --- Before the move ---

bool ai_task_t::try_skill(unit::unit_t& unit, const unit::skill_t& entry) {
  if (!entry.usable || !entry.skill) return false;
  if (!entry.skill->has(skill_flag::basic) && plan_skill_use(unit, entry, target_value_function(*entry.skill), false)) {
    return true;
  }
  if (const skill_record_t* basic = unit.data ? unit.data->basic_skill() : nullptr) {
    if (plan_skill_use(unit, basic_skill_entry(basic), value_100(), false)) return true;
  }
  return approach_opponents(unit);
}

/// One target point's grouping of its cells, and what the units there are worth.
struct ai_task_t::point_score_t {
  int32_t key = 0;
  int32_t positive = 0;  ///< How many targets are worth something.
  int32_t value = 0;
};

// With check_only it just reports whether some cell would do: the unit is not sent anywhere and
// the brain's rotation is left alone. The recursive calls made here all set check_only, and those
// paths return before they could recurse again, so the nesting stops at one level.
bool ai_task_t::plan_skill_use(unit::unit_t& unit, const unit::skill_t& entry, const target_value_t& function,
                               bool check_only) {
  const skill_record_t& skill = *entry.skill;
  data_t* brain = brain_of(unit);
  // score_point clears this through a reference once a target of positive worth turns up from any
  // stand.
  bool rotation = !skill.has(skill_flag::basic) && brain && brain->rotation_pending();
  const skill_record_t* basic = unit.data ? unit.data->basic_skill() : nullptr;
  // The pending rotation is dropped only if the flag survived. A skill that had a worthy target
  // but got no cell to use it from keeps the rotation pending.
  const auto give_up = [&] {
    if (rotation && brain) brain->clear_rotation();
    return false;
  };
  const auto basic_usable_somewhere = [&] { return plan_skill_use(unit, basic_skill_entry(basic), value_100(), true); };
  const unit::abilities_t abilities = unit.logical()->abilities;
  if (skill.has(skill_flag::basic) && !abilities.can_use_flagged) {
    if (check_only) return !reachable_.empty();
    if (choose_cell_and_move(unit, reachable_, &skill)) return true;
    if (basic && basic != &skill && !basic_usable_somewhere()) return approach_opponents(unit);
    return give_up();
  }
  if (!skill.has(skill_flag::basic) && !abilities.can_use_other) return check_only ? false : give_up();

  planning_t planning(*this);
  if (has_effect(skill, effect_code_t::summon)) {
    std::vector<grid::grid_i> cells;
    // A summon has no target to score; the unit itself is tested against the usage condition as if
    // it stood on each cell in turn. Its home is borrowed for that and must be restored before the
    // unit is sent anywhere.
    const grid::grid_i home = unit.home;
    for (const grid::grid_i cell : reachable_) {
      unit.home = cell;
      if (usage_condition_met(skill.flags, unit, planning)) cells.push_back(cell);
    }
    unit.home = home;
    if (check_only) return !cells.empty();
    if (choose_cell_and_move(unit, cells, &skill)) return true;
    // Giving up returns false, which lets try_skill go on to the basic skill. When that is
    // unusable from every cell too, the unit closes in at once.
    if (!basic || basic == &skill || basic_usable_somewhere()) return give_up();
    return approach_opponents(unit);
  }

  // (key, -count, value) -> cells, each level ascending.
  std::map<int32_t, std::map<int32_t, std::map<int32_t, std::vector<grid::grid_i>>>> filed;
  grid::unit_map_t map = own_map_;
  const grid::grid_i home = unit.home;
  for (const grid::grid_i stand : reachable_) {
    // home was read before the loop changes unit.home, so the unit's own cell is not refused for
    // being occupied by the unit itself.
    if (stand != home && map[grid::index_of(stand)] != 0) continue;
    unit.home = stand;  // The usage conditions and the listed units see the user where it would act.
    const firing_record_t record(map, unit, skill, stand);
    std::optional<point_score_t> best;
    for (const grid::grid_i point : record.targets) {
      const auto score = score_point(unit, skill, record, point, function, planning, rotation);
      if (!score) continue;
      // Lower is better: the key first, then more worthy targets, then the negated mean worth.
      // With equal keys, three targets at -20 beat two at -50.
      const auto rank = [](const point_score_t& s) {
        return std::make_tuple(static_cast<uint32_t>(s.key), -s.positive, s.value);
      };
      if (!best || rank(*score) < rank(*best)) best = score;
    }
    if (best && static_cast<uint32_t>(best->key) < static_cast<uint32_t>(unfiled_key)) {
      filed[best->key][-best->positive][best->value].push_back(stand);
    }
  }
  unit.home = home;

  if (check_only) return !filed.empty();
  for (const auto& [key, by_count] : filed) {
    for (const auto& [count, by_value] : by_count) {
      for (const auto& [value, cells] : by_value) {
        // score_point gives the lowest value to a conditional skill whose only worthy target is
        // the user. It sorts first within its key and count, but if the basic skill has no use
        // from any cell, closing in comes before it.
        if (value == std::numeric_limits<int32_t>::min() && basic && basic != &skill && !basic_usable_somewhere()) {
          return approach_opponents(unit);
        }
        // A group without an acceptable cell passes the choice on to the next worse one.
        if (choose_cell_and_move(unit, cells, &skill)) return true;
      }
    }
  }
  return give_up();
}

// Splits the point's cells into groups by what knockback or swap would meet there, lets one group
// decide and scores just the units in it. Returns nothing when no unit counted there has positive
// worth.
std::optional<ai_task_t::point_score_t> ai_task_t::score_point(unit::unit_t& unit, const skill_record_t& skill,
                                                               const firing_record_t& record, grid::grid_i point,
                                                               const target_value_t& function, planning_t& planning,
                                                               bool& rotation) {
  const std::vector<grid::grid_i> affected = compute_points_both(record, point).cells;
  if (affected.empty()) return std::nullopt;
  const grid::grid_i stand = record.origin;
  const auto standing = units_by_cell(record, unit);
  const auto unit_on = [&](grid::grid_i cell) -> unit_ptr {
    const auto found = standing.find(cell);
    return found == standing.end() ? nullptr : found->second;
  };
  std::map<int32_t, std::vector<grid::grid_i>> groups;
  const bool knockback = has_effect(skill, effect_code_t::knockback);
  const bool swap = has_effect(skill, effect_code_t::swap);
  auto& territories = *unit.system->territories;
  for (const grid::grid_i cell : affected) {
    int32_t k = key::plain;
    const unit_ptr there = unit_on(cell);
    if (knockback) {
      const grid::grid_i to = grid::push_destination(cell, stand);
      if (!grid::is_inside(to) || territories.holds_cell(to)) {
        k = key::pushed_away;
      } else if (there && (!there->is_passable(to, false) || !height_step_allowed(*there, to, cell, planning.steps))) {
        k = key::unpushable;
      } else if (territories.holds_cell(cell)) {
        k = key::on_territory;
      }
    } else if (swap && there) {
      const bool swaps = there->is_passable(stand, true) && unit.is_passable(cell, true) &&
                         height_step_allowed(*there, stand, cell, planning.steps) &&
                         height_step_allowed(unit, cell, stand, planning.steps);
      if (!swaps) k = key::unpushable;
    }
    // Groups keep the order of affected, and the binary searches below rely on its being
    // ascending.
    groups[k].push_back(cell);
  }

  // The lowest group that holds a listed unit decides; without any, the highest.
  auto decisive = std::prev(groups.end());
  // Signed order puts -1 first. If a knockback hits one unit under key 0 and another under -1, the
  // group of -1 decides, the first unit adds nothing to the score and plan_skill_use does not file
  // the point.
  for (auto group = groups.begin(); group != groups.end(); ++group) {
    if (std::ranges::any_of(group->second, [&](grid::grid_i c) { return unit_on(c) != nullptr; })) {
      decisive = group;
      break;
    }
  }
  point_score_t score{.key = decisive->first};
  int64_t positive_sum = 0, negative_sum = 0;
  int32_t negative = 0;
  bool only_self = true;
  for (const auto& [cell, target] : standing) {
    if (!std::ranges::binary_search(decisive->second, cell)) continue;
    if (has_usage_condition(skill) && !usage_condition_met(skill.flags, *target, planning)) continue;
    // Never 0, because planning_t::value stores that as -1.
    const int32_t v = planning.value(*target, function);
    if (v > 0) {
      positive_sum += v, ++score.positive;
      if (target.get() != &unit) only_self = false;
      rotation = false;
    } else if (v < 0) {
      negative_sum += v, ++negative;
    }
  }
  // Worthy units that the decisive group left out still show that the skill has someone to be used
  // on, so the rotation stays pending.
  if (rotation) {
    for (const auto& [cell, target] : standing) {
      if (std::ranges::binary_search(decisive->second, cell)) continue;
      if (planning.value(*target, function) > 0) rotation = false;
    }
  }
  if (score.positive == 0) return std::nullopt;
  if (only_self && has_usage_condition(skill)) {
    score.value = std::numeric_limits<int32_t>::min();
  } else {
    // Negated because lower sorts first. Targets worth 100 and 60 with one at -100 give -((-100 +
    // 80) / 2) = 10; without the harmful one the result is -40, which comes earlier.
    const int64_t mean_negative = negative > 0 ? negative_sum / negative : 0;
    score.value = static_cast<int32_t>(-((mean_negative + positive_sum / score.positive) / 2));
  }
  return score;
}

// --- After the move ---

std::shared_ptr<commander_t> ai_task_t::build_unit_command(unit::unit_t& unit, grid::grid_i before) {
  const unit::abilities_t& a = unit.logical()->abilities;
  data_t* brain = brain_of(unit);
  if (!brain || !(a.can_use_flagged || a.can_use_other)) return nullptr;
  return brain->build_command(*this, before);
}

// Adds up a score per target point and returns the highest, drawing at random among ties. Returns
// nothing when no unit has positive worth, unless the skill is basic or targets cells, or the unit
// has a reserve passive.
std::optional<grid::grid_i> ai_task_t::choose_target(unit::unit_t& unit, const skill_record_t& skill,
                                                     const firing_record_t& record) {
  const target_value_t function = target_value_function(skill);
  planning_t planning(*this);
  const int32_t attack_element = skill.element == own_element ? unit.logical()->element : skill.element;
  const int32_t own_terrain = grid::terrain_at(unit.get_cell());
  const bool knockback = has_effect(skill, effect_code_t::knockback);
  auto& territories = *system->territories;
  bool found = skill.has(skill_flag::basic);
  std::map<const unit::unit_t*, double> worths;
  std::vector<grid::grid_i> best;
  double best_score = 0;
  for (const grid::grid_i point : record.targets) {
    const std::vector<grid::grid_i> affected = compute_points_both(record, point).cells;
    double score = 0;
    if (skill.has(skill_flag::targets_cells)) {
      score = 1.0;
      found = true;
    } else {
      for (const auto& weak : record.units) {
        const unit_ptr target = weak.lock();
        if (!target) continue;
        const grid::grid_i cell = target->get_cell();
        if (!std::ranges::binary_search(affected, cell)) continue;
        if (has_usage_condition(skill) && !usage_condition_met(skill.flags, *target, planning)) continue;
        // Each unit hit counts 1 plus its worth if that is positive; a negative worth is not
        // subtracted. A function result of 100 with no element share gives 1 + 0.5 + 0.1 = 1.6 on
        // the aimed point and 1.5 beside it.
        score += 1.0;
        if (knockback && cell == point && territories.holds_cell(point)) score += 0.5;
        // Worked out once per unit, because it does not depend on the point and several points may
        // hit the same unit.
        auto [worth, first] = worths.try_emplace(target.get(), 0.0);
        if (first) {
          unit::logical_t& seen = *target->logical();
          const int32_t r = function(seen);
          worth->second = r / 100.0 * 0.5;
          if (r > 0 && skill.has(skill_flag::targets_opponents)) {
            const activeinf::element_modifiers_t modifiers(attack_element, seen.element, own_terrain,
                                                           grid::terrain_at(cell),
                                                           seen.move.jump == move_power_t::flying_jump, &skill);
            worth->second += (modifiers.first + modifiers.second) * 0.5;
          }
        }
        if (worth->second > 0) {
          score += worth->second;
          if (cell == point) score += std::min(0.1, worth->second * 0.5);
          found = true;
        }
      }
    }
    if (score > best_score) {
      best_score = score;
      best.assign(1, point);
    } else if (score == best_score) {
      // best_score starts at 0, so points that score 0 are gathered too, and a basic skill can
      // still aim where it hits nobody.
      best.push_back(point);
    }
  }
  const auto& passives = *unit.logical()->passives;
  const bool reserves =
      std::ranges::any_of(passives, [](const auto& p) { return p->kind == passiveinf::kind_t::reserve; });
  if (!found && !reserves) return std::nullopt;
  if (best.empty()) return grid::grid_i{};
  if (best.size() == 1) return best.front();
  return best[shared_random().next() % best.size()];
}

std::shared_ptr<commander_t> ai_task_t::build_skill_command(unit::unit_t& unit, grid::grid_i before,
                                                            const unit::skill_t& entry) {
  if (!entry.usable || !entry.skill) return nullptr;
  const skill_record_t& skill = *entry.skill;
  const firing_record_t record(own_map_, unit, skill);
  const std::optional<grid::grid_i> target = choose_target(unit, skill, record);
  if (!target || !grid::is_inside(*target)) return nullptr;

  auto commander = pre_shared::make<commander_t>(unit.shared_from_this(), before);
  command_t command;
  static_cast<unit::skill_t&>(command) = entry;
  command.skill_id = skill.id;
  // Must come before push_back, which copies the command. The area and the target stay those of
  // the skill that was entered.
  if (command.skill_id == fortune_skill) draw_fortune(command);
  commander->commands.push_back(command);
  commander->options[commander_t::skill_option] = 1;
  commander->area = std::make_shared<command_t::area_t>(record);
  commander->target = *target;
  // The qualified name calls the base version without virtual dispatch. On true the unit is marked
  // as having acted and the caller gets no commander; otherwise the brain is told of the skill and
  // the commander is returned.
  if (commander->phase::commander_t::execute(*phase_, 0)) {
    phase_->mark_acted(unit);
    refresh_phase();
    return nullptr;
  }
  if (data_t* brain = brain_of(unit)) brain->on_command_pending(&skill);
  request_zero_step();
  return commander;
}

void ai_task_t::draw_fortune(command_t& command) {
  static run_state_t<choice_bags_t> fortunes([] {
    choice_bags_t bags(0, random_t{});
    for (size_t i = 0; i < std::size(fortune_outcomes); ++i) {
      bags.add(fortune_outcomes[i], get_config_int(config_id::fortune_weights + static_cast<int32_t>(i), 1));
    }
    return bags;
  });
  const int32_t outcome = fortunes.get().choose();
  // An outcome without a record leaves the command with the skill it had.
  if (const skill_record_t* record = find_skill(outcome)) {
    command.skill = record;
    command.skill_id = outcome;
  }
}

// Ends like build_skill_command, but the commander carries no command and has the wait option set
// beside the skill option.
std::shared_ptr<commander_t> ai_task_t::build_wait_command(unit::unit_t& unit, grid::grid_i before) {
  auto commander = pre_shared::make<commander_t>(unit.shared_from_this(), before);
  commander->options[commander_t::skill_option] = 1;
  commander->options[commander_t::wait_option] = 1;
  if (commander->phase::commander_t::execute(*phase_, 0)) {
    phase_->mark_acted(unit);
    refresh_phase();
    return nullptr;
  }
  if (data_t* brain = brain_of(unit)) brain->on_wait_pending();
  request_zero_step();
  return commander;
}

}  // namespace velmo::battle::phase::automatic
