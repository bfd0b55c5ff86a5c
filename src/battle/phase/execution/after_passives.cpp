/*
 * Lets the participants of an action that still stand mend their HP and MP and shed harmful
 * conditions. For each unit the helpers change its state at once and write what there is to show
 * into one shared bundle. The bundle then goes behind a gate in the unit's motion queue, so the
 * values have already changed when the reaction plays. A unit without a motion queue is passed
 * over altogether: it neither mends nor is cleansed.
 */
#include "battle/phase/execution/after_passives.h"

#include <algorithm>
#include <set>

#include "battle/phase/execution/action.h"
#include "battle/rules/reactions.h"
#include "battle/rules/run.h"
#include "battle/rules/turn_passives.h"
#include "battle/staging/motion/container.h"
#include "battle/staging/recipes.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "gamedata/rules/conditions.h"

namespace velmo::battle::phase {
namespace {

// Both bits must be set on a record, hence the comparison with the whole mask: a harmful condition
// outside a group stays, and so does a grouped one that does no harm.
constexpr uint32_t harmful_member = condition_flag::grouped | condition_flag::harmful;

/// Mends the stat by the holder's automatic repairs; false when none acts or nothing is mended.
bool auto_repair(unit::unit_t& holder, stat_t stat, activeinf::reaction_bundle_t& shown) {
  const std::shared_ptr<unit::logical_t> logical = holder.logical();
  const std::optional<activeinf::auto_repair_t> repair = activeinf::auto_repair(*logical, stat);
  if (!repair) return false;
  const bool on_hp = stat == stat_t::hp;
  const float maximum = on_hp ? logical->stats.hp : logical->stats.mp;
  const float current = on_hp ? logical->current.hp : logical->current.mp;
  // With a maximum of 200, a scale of 0.25 and an add of 10, a holder at 50 rises to 110, and one
  // at 180 stops at 200.
  const float mended = std::min(maximum, current + static_cast<float>(maximum * repair->scale + repair->add));
  if (!(mended > current)) return false;
  (on_hp ? holder.hp : holder.mp) = mended;
  holder.invalidate_logical(true);
  const auto self = holder.shared_from_this();
  for (const int32_t id : repair->ids) shown.add(activeinf::lap_t{self, self, id});
  const int32_t figure = on_hp ? activeinf::immediate_kind::hp_gain : activeinf::immediate_kind::mp_gain;
  // The figure is the difference of the whole numbers, not the rounded gain: from 50.6 to 60.4 it
  // shows 10.
  shown.add(activeinf::singly_t{self, figure, static_cast<int32_t>(mended) - static_cast<int32_t>(current)});
  if (repair->code != 0) shown.add(activeinf::singly_t{self, repair->code, 0});
  return true;
}

/// Cures the harmful grouped conditions of a holder of an automatic cleansing; false when it has none to cure.
bool auto_clean(unit::unit_t& holder, activeinf::reaction_bundle_t& shown) {
  const std::shared_ptr<unit::logical_t> logical = holder.logical();
  const std::optional<activeinf::auto_clean_t> clean = activeinf::auto_clean(*logical);
  if (!clean || !logical->passives) return false;
  // The ids are gathered before anything is cured, so the loop over the records is over when the
  // holder's passives change. The set cures an id once even if several records carry it.
  std::set<int32_t> afflictions;
  for (const auto& record : *logical->passives) {
    if ((record->condition_flags & harmful_member) == harmful_member) afflictions.insert(record->id);
  }
  for (const int32_t id : afflictions) holder.passives.cure(id);
  holder.invalidate_logical(true);
  const auto self = holder.shared_from_this();
  shown.add(activeinf::lap_t{self, self, clean->id});
  return true;
}

}  // namespace

std::vector<std::weak_ptr<void>> run_after_action_passives(const action_t& action) {
  std::vector<std::weak_ptr<void>> shown;
  for (const activeinf::work_ptr& work : participants(action)) {
    const std::shared_ptr<unit::unit_t> unit = work->live_unit();
    if (!unit || !unit->motions() || !unit->logical()->alive) continue;
    activeinf::reaction_bundle_t bundle;
    // The single | runs both repairs; with || a mended HP would skip the MP.
    const bool repaired = auto_repair(*unit, stat_t::hp, bundle) | auto_repair(*unit, stat_t::mp, bundle);
    const bool cleaned = auto_clean(*unit, bundle);
    if (!repaired && !cleaned) continue;
    motion::container_t& motions = *unit->motions();
    const motion::node_pointer_t gate = motions.gate();
    const motion::node_pointer_t reaction = motion::push_active_reaction(gate, bundle);
    motion::push_wait_time(reaction, activeinf::reaction_wait_time(bundle));
    shown.push_back(gate->joined());
  }
  return shown;
}

}  // namespace velmo::battle::phase
