/*
 * Summons a unit at the action's point and, if that works, tries for a second one beside the point
 * or the actor's target cell. summon_at creates each unit, hands it to the shown bundle with its
 * fade held and lists it in new_units. The second unit also gets a gush_t kept by the bundle,
 * whose destructor plays the flash.
 */
#include <algorithm>
#include <array>

#include "battle/grid/grid.h"
#include "battle/rules/activeinf.h"
#include "battle/rules/staging_calls.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "vlib/random/shared_random.h"
#include "vlib/random/shuffle.h"

namespace velmo::battle::activeinf {
namespace {

constexpr std::array<grid::grid_i, 4> beside{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

/// Plays the appearance of a second summoned unit once the staging lets it go.
class gush_t {
 public:
  explicit gush_t(std::weak_ptr<unit::unit_t> unit) : unit_(std::move(unit)) {}
  // Copying is barred because each copy would play the flash again from its own destructor.
  gush_t(const gush_t&) = delete;
  gush_t& operator=(const gush_t&) = delete;
  ~gush_t() {
    if (const auto unit = unit_.lock()) install_effect_now(immediate_kind::blue_flash, *unit);
  }

 private:
  std::weak_ptr<unit::unit_t> unit_;
};

/// A candidate that fits the cell, made on the actor's side and held faded until the staging shows it.
std::shared_ptr<unit::unit_t> summon_at(work_t& actor, grid::grid_i cell, compute_one_t& one) {
  const auto summoner = actor.live_unit();
  system_t* const system = summoner ? summoner->system : nullptr;
  if (!system) return nullptr;
  const auto choice = system->choose_summon(cell);
  if (!choice || !choice->record) return nullptr;
  auto unit = system->create_unit(cell, summoner->facing, summoner->side, choice->record->race_id,
                                  choice->record->level_key, choice->level, unit::unscaled_anger, 0, false);
  if (!unit) return nullptr;
  one.bundle(reaction_code::shown).add(call_t{unit, unit->hold_fade(0)});
  one.new_units.push_back(unit);
  return unit;
}

std::vector<grid::grid_i> cells_beside(grid::grid_i a, grid::grid_i b) {
  std::vector<grid::grid_i> cells;
  for (const grid::grid_i centre : {a, b}) {
    for (const grid::grid_i step : beside) cells.push_back(centre + step);
  }
  // Sorting brings equal cells together for unique. Around (0, 0) and (1, 1) the eight steps share
  // (1, 0) and (0, 1), which leaves six cells, so no cell gets a double chance in the shuffle.
  std::ranges::sort(cells);
  cells.erase(std::ranges::unique(cells).begin(), cells.end());
  shuffle(cells, shared_random());
  return cells;
}

}  // namespace

bool summon_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  count_participations(actor, targets);
  const bool affected_before = actor.affected;
  if (actor.participations == 1 && actor.live_unit()) {
    actor.affected = true;
    actor.polarity = polarity::good;
  }
  if (!actor.affected) return true;
  if (!summon_at(actor, one.point, one)) {
    // With no unit summoned the mark goes back to what earlier effects left, so run_skill_effects
    // can still show a miss.
    actor.affected = affected_before;
    return true;
  }
  // No null test is needed: summon_at returns a unit only when the summoner and its system exist.
  const auto summoner = actor.live_unit();
  summoner->system->speak_exchange(summoner->side, nullptr, nullptr);
  for (const grid::grid_i cell : cells_beside(actor.target_cell(), one.point)) {
    if (!grid::is_inside(cell)) continue;
    if (const auto second = summon_at(actor, cell, one)) {
      one.bundle(reaction_code::shown).add_kept(std::make_shared<gush_t>(second));
      break;
    }
  }
  return true;
}

}  // namespace velmo::battle::activeinf
