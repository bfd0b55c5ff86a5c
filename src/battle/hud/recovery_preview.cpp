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

/// The vitals as repair records name them; 0 names neither.
namespace vital {
constexpr int32_t hp = 1;
constexpr int32_t mp = 2;
}  // namespace vital

/// Something for each vital, by its number.
using vitals_t = std::array<double, 3>;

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

/// Whose turn repair records count: the holder's own, those of a helper beside the unit, and the holder's on water.
namespace repair_mode {
constexpr int32_t own = 0;
constexpr int32_t beside = 1;
constexpr int32_t on_water = 2;
}  // namespace repair_mode

bool is_vital(int32_t number) { return number == vital::hp || number == vital::mp; }

vitals_t stage_recovery(system_t& system, const unit_t& unit, const logical_t& snapshot) {
  const auto [held, on] = HeldHotspotsHook(system, unit.side, unit.get_cell());
  const double hotspots = held;
  const auto entry = [base = on ? stage_entry::on_hotspot : stage_entry::off_hotspot](int32_t vital, int32_t term) {
    return get_config_double(base + (vital - 1) * stage_entry::per_vital + term, 0.0);
  };
  const auto of = [&](int32_t vital, double maximum) {
    const double share = entry(vital, stage_entry::share_per_hotspot) * hotspots + entry(vital, stage_entry::share);
    return share * maximum + entry(vital, stage_entry::amount);
  };
  return {0, of(vital::hp, snapshot.stats.hp), of(vital::mp, snapshot.stats.mp)};
}

/// The repairs that the unit receives at the turn: for each vital and parameter the largest gain and the largest loss,
/// added up by vital.
vitals_t received_repairs(const logical_t& snapshot) {
  std::map<std::pair<int32_t, int32_t>, std::pair<double, double>> taken;
  for (const passiveinf::passive_ptr& record : *snapshot.passives) {
    const auto* repair = record->as<passiveinf::repair_t>();
    if (!repair || !repair->on_receiver) continue;
    const auto status = static_cast<int32_t>(repair->status);
    if (!is_vital(status)) continue;
    auto& [gain, loss] = taken.try_emplace({status, repair->param}, 0.0, 0.0).first->second;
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

  void add(int32_t vital, double amount) {
    if (amount == 0) return;
    const double received = received_[vital];
    const double total = amount * difficulty_[vital] + amount + (received != 0 ? received * amount : 0);
    if (total > 0) sum_[vital] += total;
  }

  /// The holder's turn repairs of the mode, each a share of the unit's maximum for the unit's side in the rules.
  void add_turn_repairs(const passive_view_t& holder, int32_t mode) {
    const vitals_t maximum{0, snapshot_.stats.hp, snapshot_.stats.mp};
    for (const passiveinf::passive_ptr& record : holder) {
      const auto* repair = record->as<passiveinf::turnrepair_t>();
      if (!repair || repair->mode != mode) continue;
      const auto vital = static_cast<int32_t>(repair->stat);
      if (is_vital(vital)) add(vital, maximum[vital] * repair->rate[side::index_of(snapshot_.rules_side)]);
    }
  }

  /// What the unit's records forbid it to repair at the turn comes to nothing.
  recovery_t result() const {
    vitals_t shown = sum_;
    for (const passiveinf::passive_ptr& record : *snapshot_.passives) {
      if (const auto* none = record->as<passiveinf::noturnrepair_t>()) {
        const auto vital = static_cast<int32_t>(none->stat);
        if (is_vital(vital)) shown[vital] = 0;
      }
    }
    return {math::truncate(shown[vital::hp]), math::truncate(shown[vital::mp])};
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
  preview.add(vital::hp, stage[vital::hp]);
  preview.add(vital::mp, stage[vital::mp]);
  preview.add_turn_repairs(*snapshot.passives, repair_mode::own);
  if (grid::terrain_at(unit->get_cell()) == grid::terrain::water) {
    preview.add_turn_repairs(*snapshot.passives, repair_mode::on_water);
  }
  system.units->for_each([&](const std::shared_ptr<unit_t>& other) {
    if (!is_helper(*unit, *other)) return;
    const std::shared_ptr<logical_t> helper = other->logical();
    if (helper->alive && stands_beside(unit->get_cell(), other->get_cell())) {
      preview.add_turn_repairs(*helper->passives, repair_mode::beside);
    }
  });
  return preview.result();
}

}  // namespace velmo::battle::unit
