/*
 * Works out what a unit's passives do around its turns: repair, damage, cleaning, cures, new
 * conditions and additions to gauges. The functions pick the records of a passive type that match
 * a stat, mode or moment, and return amounts or ids for the caller to apply. Nearly everything
 * here reads a constant logical unit; roll_upkeep_cures alone changes its unit, by drawing from
 * its bags and curing it.
 */
#include "battle/rules/turn_passives.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "battle/grid/grid.h"
#include "battle/rules/element.h"
#include "battle/rules/passives.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "gamedata/config/config.h"
#include "gamedata/rules/conditions.h"

namespace velmo::battle::activeinf {
namespace {

constexpr int32_t element_damage_moment = 1;
constexpr int32_t anger_gauge = 10;
constexpr int32_t full_anger_condition = 0x11000106;
constexpr int32_t grounding_condition = 0x1100010c;  ///< Never given to a flyer at the turn.
constexpr int32_t upkeep_moment = 0;
constexpr int32_t default_widening = 1;

double maximum_of(const unit::logical_t& unit, stat_t stat) {
  // Any stat other than mp is answered with the maximum hp.
  return stat == stat_t::mp ? unit.stats.mp : unit.stats.hp;
}

bool holds(const unit::logical_t& holder, int32_t id) {
  return holder.passives &&
         std::ranges::any_of(*holder.passives, [id](const auto& record) { return record->id == id; });
}

turn_amount_t repair_by(const unit::logical_t& holder, const unit::logical_t& receiver, stat_t stat,
                        bool (*applies)(int32_t mode, bool on_water), bool on_water) {
  turn_amount_t result;
  for (const auto* record : records_of<passiveinf::turnrepair_t>(&holder)) {
    if (record->stat != stat || !applies(record->mode, on_water)) continue;
    // Amounts add up over the holder's records, but the maximum and the rate's side are the
    // receiver's: 800 maximum hp with rates 0.05 and 0.1 gives 40 + 80 = 120.
    result.amount += maximum_of(receiver, stat) * record->rate[unit::side::index_of(receiver.rules_side)];
    result.ids.push_back(record->id);
  }
  return result;
}

}  // namespace

bool turn_repair_blocked(const unit::logical_t& holder, stat_t stat) {
  return std::ranges::any_of(records_of<passiveinf::noturnrepair_t>(&holder),
                             [stat](const auto* record) { return record->stat == stat; });
}

turn_amount_t self_turn_repair(const unit::logical_t& holder, stat_t stat, grid::grid_i holder_cell) {
  // The bounds test guards the terrain lookup; a cell outside the grid counts as dry.
  const bool on_water = grid::is_inside(holder_cell) && grid::terrain_at(holder_cell) == grid::terrain::water;
  return repair_by(
      holder, holder, stat,
      [](int32_t mode, bool water) {
        namespace modes = passiveinf::turnrepair_mode;
        return mode == modes::holder || (mode == modes::holder_on_water && water);
      },
      on_water);
}

turn_amount_t area_turn_repair(const unit::logical_t& healer, grid::grid_i healer_cell, const unit::logical_t& receiver,
                               grid::grid_i receiver_cell, stat_t stat) {
  // The eight cells around the healer count, but not its own: from (3, 3) it reaches (4, 4) and
  // not (5, 3). Widening to 64 bits keeps the subtraction from overflowing for coordinates far
  // apart.
  const bool around = std::abs(int64_t{healer_cell.x} - receiver_cell.x) <= 1 &&
                      std::abs(int64_t{healer_cell.y} - receiver_cell.y) <= 1 && healer_cell != receiver_cell;
  if (!around || healer.side != receiver.side) return {};
  return repair_by(
      healer, receiver, stat, [](int32_t mode, bool) { return mode == passiveinf::turnrepair_mode::allies_around; },
      false);
}

double received_repair_rate(const unit::logical_t& holder, stat_t stat) {
  std::vector<const passiveinf::repair_t*> records;
  for (const auto* record : records_of<passiveinf::repair_t>(&holder)) {
    if (record->on_receiver && record->status == stat) records.push_back(record);
  }
  return grouped_extremes(records);
}

turn_amount_t turn_damage(const unit::logical_t& holder, int32_t moment, stat_t stat, grid::grid_i holder_cell) {
  turn_amount_t result;
  const int32_t terrain = grid::is_inside(holder_cell) ? grid::terrain_at(holder_cell) : 0;
  for (const auto* record : records_of<passiveinf::turndamage_t>(&holder)) {
    if (record->mode != moment || record->stat != stat) continue;
    double damage = maximum_of(holder, stat) * record->rate[unit::side::index_of(holder.rules_side)];
    if (moment == element_damage_moment && record->element != 0) {
      const element_modifiers_t terms(record->element, holder.element, terrain, terrain,
                                      holder.move.jump == move_power_t::flying_jump, nullptr);
      double resistance = 0;
      for (const auto* passive : records_of<passiveinf::resistance_t>(&holder)) {
        if (passive->element == record->element) resistance += passive->add;
      }
      // The terms are summed before they scale the damage: 0.5, 0 and a resistance sum of -0.25
      // make a factor of 1.25, so 80 becomes 100. A negative add is thus what lowers the damage.
      damage *= 1 + terms.first + terms.second + resistance;
    }
    // Damage does not pile up: records worth 50 and 80 give 80, yet both ids are reported.
    result.amount = std::max(result.amount, damage);
    result.mark = std::max(result.mark, record->mark);
    result.ids.push_back(record->id);
  }
  if (!result.ids.empty() && (holder.flags & unit::flag::marker_untouchable)) {
    // This is the smallest positive normal double, not a negative number: the amount still tests
    // as above 0 while it takes practically nothing.
    result.amount = std::numeric_limits<double>::min();
  }
  return result;
}

std::optional<auto_repair_t> auto_repair(const unit::logical_t& holder, stat_t stat) {
  const double maximum = maximum_of(holder, stat);
  const double current = stat == stat_t::mp ? holder.vitals.mp : holder.vitals.hp;
  // A maximum of 0 counts as full, which avoids the division and leaves only records with a
  // threshold of 1 or more to act.
  const double share = maximum == 0 ? 1 : current / maximum;
  std::map<int32_t, std::pair<double, double>> by_id;
  auto_repair_t result;
  for (const auto* record : records_of<passiveinf::autorepair_t>(&holder)) {
    if (record->status != stat || share > record->threshold) continue;
    if (record->unit != 0 && record->unit != holder.unit_id) continue;
    // Records with the same id do not add up; the larger add and the larger scale are kept
    // separately. Adds of 50 and 80 under one id and 20 under another come to 80 + 20 = 100.
    auto [found, fresh] = by_id.try_emplace(record->id, record->add, record->scale);
    if (!fresh) {
      found->second.first = std::max<double>(found->second.first, record->add);
      found->second.second = std::max<double>(found->second.second, record->scale);
    }
    // When several matching records carry a code, the last one wins.
    if (record->code != 0) result.code = record->code;
  }
  if (by_id.empty()) return std::nullopt;
  for (const auto& [id, values] : by_id) {
    result.add += values.first;
    result.scale += values.second;
    result.ids.push_back(id);
  }
  // An add of 100, a scale of 0.1, a maximum of 1000 and a received rate of 0.5 give (100 + 100) *
  // 1.5 = 300. The result may exceed what is missing, as nothing is capped here.
  result.amount = (result.add + maximum * result.scale) * (1 + received_repair_rate(holder, stat));
  return result;
}

std::optional<auto_clean_t> auto_clean(const unit::logical_t& holder) {
  const auto cleaners = records_of<passiveinf::autoclean_t>(&holder);
  if (cleaners.empty() || !holder.passives) return std::nullopt;
  constexpr uint32_t harmful_member = condition_flag::grouped | condition_flag::harmful;
  const bool afflicted = std::ranges::any_of(*holder.passives, [](const auto& record) {
    // Both flags must be set on the same record, hence the comparison with the whole mask; a plain
    // non-zero test would accept either one.
    return (record->condition_flags & harmful_member) == harmful_member;
  });
  if (!afflicted) return std::nullopt;
  return auto_clean_t{cleaners.front()->id, cleaners.front()->value};
}

std::vector<int32_t> roll_upkeep_cures(unit::unit_t& holder) {
  std::vector<int32_t> cured;
  const auto snapshot = holder.logical();
  for (const auto* record : records_of<passiveinf::stochastic_t>(snapshot.get())) {
    // The moment is tested first so that records of other moments draw nothing from the unit's
    // bags.
    if (record->moment == upkeep_moment && holder.passives.bags.test(record->add)) cured.push_back(record->id);
  }
  // Cures wait until the walk over the records is done, because they change the passives those
  // records describe. The logical unit is then invalidated, but only if something was cured.
  for (const int32_t id : cured) holder.passives.cure(id);
  if (!cured.empty()) holder.invalidate_logical();
  return cured;
}

std::vector<int32_t> turn_conditions(const unit::logical_t& holder, int32_t moment) {
  std::vector<int32_t> given;
  for (const auto* record : records_of<passiveinf::turncondition_t>(&holder)) {
    if (record->moment != moment || holds(holder, record->condition)) continue;
    if (record->condition == grounding_condition && holder.move.jump == move_power_t::flying_jump) continue;
    given.push_back(record->condition);
  }
  return given;
}

double turn_addition(const unit::logical_t& holder, int32_t moment, int32_t what) {
  // With the full-anger condition the whole addition is dropped, negative amounts included.
  if (what == anger_gauge && holds(holder, full_anger_condition)) return 0;
  double sum = 0;
  for (const auto* record : records_of<passiveinf::turnadd_t>(&holder)) {
    if (record->moment == moment && record->what == what) sum += record->amount;
  }
  return sum;
}

bool may_counter(const unit::logical_t& holder) {
  return holder.alive && !records_of<passiveinf::counter_t>(&holder).empty();
}

int32_t reach_widening(const unit::logical_t& holder) {
  // Several such passives widen the reach no further than one does.
  if (records_of<passiveinf::longrange_t>(&holder).empty()) return 0;
  return get_config_int(config_id::long_range_rings, default_widening);
}

}  // namespace velmo::battle::activeinf
