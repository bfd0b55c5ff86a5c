#include "battle/hud/recovery_preview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "battle/grid/grid.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "gamedata/config/config.h"
#include "gamedata/passive/kinds.h"
#include "gamedata/tables/difficulties.h"
#include "platform/math/convert.h"

namespace velmo::battle::unit {
namespace {

/// Something for each vital, by its stat's number.
using vitals_t = std::array<double, 3>;

size_t slot(stat_t vital) { return static_cast<size_t>(vital); }
bool is_vital(stat_t stat) { return stat == stat_t::hp || stat == stat_t::mp; }

/// The battle configuration's entries of the stage's recovery: six for a unit off its side's hotspots, and the six
/// after them for one on a hotspot. Each vital has three: a share of its maximum, that share's rise for each hotspot
/// that the side holds, and an amount.
namespace stage_entry {
constexpr int32_t off_hotspot = 0;
constexpr int32_t on_hotspot = 6;
constexpr int32_t per_vital = 3;
constexpr int32_t share = 0;
constexpr int32_t share_per_hotspot = 1;
constexpr int32_t amount = 2;
}  // namespace stage_entry

vitals_t stage_recovery(system_t& system, const unit_t& unit, const logical_t& snapshot) {
  const auto [held, on] = HeldHotspotsHook(system, unit.side, unit.get_cell());
  const double hotspots = held;
  const auto entry = [base = on ? stage_entry::on_hotspot : stage_entry::off_hotspot](stat_t vital, int32_t term) {
    const auto vital_index = static_cast<int32_t>(slot(vital) - slot(stat_t::hp));
    return get_config_double(base + vital_index * stage_entry::per_vital + term, 0.0);
  };
  const auto of = [&](stat_t vital, double maximum) {
    const double share = entry(vital, stage_entry::share_per_hotspot) * hotspots + entry(vital, stage_entry::share);
    return share * maximum + entry(vital, stage_entry::amount);
  };
  return {0, of(stat_t::hp, snapshot.stats.hp), of(stat_t::mp, snapshot.stats.mp)};
}

/// The repairs that the unit receives at the turn: for each vital and parameter the largest gain and the largest loss,
/// added up by vital.
vitals_t received_repairs(const logical_t& snapshot) {
  std::map<std::pair<size_t, int32_t>, std::pair<double, double>> taken;
  for (const passiveinf::passive_ptr& record : *snapshot.passives) {
    const auto* repair = record->as<passiveinf::repair_t>();
    if (!repair || !repair->on_receiver || !is_vital(repair->status)) continue;
    auto& [gain, loss] = taken.try_emplace({slot(repair->status), repair->param}, 0.0, 0.0).first->second;
    if (repair->add >= 0)
      gain = std::max<double>(gain, repair->add);
    else
      loss = std::min<double>(loss, repair->add);
  }
  vitals_t factors{};
  for (const auto& [key, values] : taken) factors[key.first] += values.first + values.second;
  return factors;
}

/// Adds up what the turn brings each vital. Each amount is raised by the difficulty and by the repairs that the unit
/// receives, and counts only when that leaves it above 0.
class preview_t {
 public:
  explicit preview_t(const logical_t& snapshot) : snapshot_(snapshot), received_(received_repairs(snapshot)) {
    const bt_difficulty_t& difficulty =
        snapshot.side == side::player ? current_difficulty_info() : find_difficulty_info(0);
    difficulty_ = {0, difficulty.hp_repair_modifier, difficulty.mp_repair_modifier};
  }

  void add(stat_t vital, double amount) {
    if (amount == 0) return;
    const double received = received_[slot(vital)];
    const double total = amount * difficulty_[slot(vital)] + amount + (received != 0 ? received * amount : 0);
    if (total > 0) sum_[slot(vital)] += total;
  }

  /// The holder's turn repairs of the mode, each a share of the unit's maximum for the unit's side in the rules.
  void add_turn_repairs(const passive_view_t& holder, int32_t mode) {
    const vitals_t maximum{0, snapshot_.stats.hp, snapshot_.stats.mp};
    for (const passiveinf::passive_ptr& record : holder) {
      const auto* repair = record->as<passiveinf::turnrepair_t>();
      if (!repair || repair->mode != mode) continue;
      if (is_vital(repair->stat)) {
        add(repair->stat, maximum[slot(repair->stat)] * repair->rate[side::index_of(snapshot_.rules_side)]);
      }
    }
  }

  /// What the unit's records forbid it to repair at the turn comes to nothing.
  recovery_t result() const {
    vitals_t shown = sum_;
    for (const passiveinf::passive_ptr& record : *snapshot_.passives) {
      if (const auto* none = record->as<passiveinf::noturnrepair_t>()) {
        if (is_vital(none->stat)) shown[slot(none->stat)] = 0;
      }
    }
    return {math::truncate(shown[slot(stat_t::hp)]), math::truncate(shown[slot(stat_t::mp)])};
  }

 private:
  const logical_t& snapshot_;
  vitals_t received_;
  vitals_t difficulty_{};
  vitals_t sum_{};
};

/// Whether the other unit may help the unit with its turn repairs: another counted one of the same side.
bool is_helper(const unit_t& unit, const unit_t& other) {
  return &other != &unit && other.side == unit.side && !(other.flags & flag::immobile_object);
}

bool stands_beside(grid::grid_i here, grid::grid_i there) {
  return std::abs(there.x - here.x) <= 1 && std::abs(there.y - here.y) <= 1;
}

}  // namespace

recovery_t preview_recovery(system_t& system, const logical_t& snapshot) {
  const std::shared_ptr<unit_t> unit = snapshot.unit.lock();
  if (!unit) return {};
  preview_t preview(snapshot);
  const vitals_t stage = stage_recovery(system, *unit, snapshot);
  preview.add(stat_t::hp, stage[slot(stat_t::hp)]);
  preview.add(stat_t::mp, stage[slot(stat_t::mp)]);
  preview.add_turn_repairs(*snapshot.passives, passiveinf::turnrepair_mode::holder);
  if (grid::terrain_at(unit->get_cell()) == grid::terrain::water) {
    preview.add_turn_repairs(*snapshot.passives, passiveinf::turnrepair_mode::holder_on_water);
  }
  system.units->for_each([&](const std::shared_ptr<unit_t>& other) {
    if (!is_helper(*unit, *other)) return;
    const std::shared_ptr<logical_t> helper = other->logical();
    if (helper->alive && stands_beside(unit->get_cell(), other->get_cell())) {
      preview.add_turn_repairs(*helper->passives, passiveinf::turnrepair_mode::allies_around);
    }
  });
  return preview.result();
}

}  // namespace velmo::battle::unit
