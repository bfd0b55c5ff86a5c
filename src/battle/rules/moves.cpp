/*
 * Moves units by writing a new cell to the `home` of the live unit. Most effects here count
 * participations first, then take the targets in turn: evaluate_target gives the verdict, and only
 * a pass leads to a move. Targets are judged and moved one at a time, so the order of the list
 * matters. Random warp and dash can still fail after a pass, and then put back the target's hit
 * and affected flags. Walk evaluates nobody and goes straight to the cell aimed at.
 */
#include <algorithm>

#include "battle/grid/grid.h"
#include "battle/grid/search.h"
#include "battle/phase/firing.h"
#include "battle/rules/activeinf.h"
#include "battle/rules/battle_math.h"
#include "battle/rules/cells.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "vlib/random/shared_random.h"
#include "vlib/random/shuffle.h"

namespace velmo::battle::activeinf {
namespace {

/// Whether the unit may stand on the cell and get there from where it is.
bool may_step(unit::unit_t& unit, grid::grid_i to, grid::grid_i from, bool ignore_units,
              phase::height_step_cache_t& cache) {
  return unit.is_passable(to, ignore_units) && phase::height_step_allowed(unit, to, from, cache);
}

struct flags_before_t {
  bool hit;
  bool affected;

  // Must be taken before evaluate_target, so that a move that fails later can undo the marks
  // without clearing those of an earlier effect.
  explicit flags_before_t(const work_t& participant) : hit(participant.hit), affected(participant.affected) {}
  void restore(work_t& participant) const {
    participant.hit = hit;
    participant.affected = affected;
  }
};

int32_t sign(int32_t value) { return (value > 0) - (value < 0); }

}  // namespace

// --- Knock-back ---

verdict_t knockback_t::allowed(work_t& actor, work_t& target, compute_one_t&) const {
  const auto unit = target.live_unit();
  if (!unit || target.covers()) return {false, false};
  const grid::grid_i from = target.target_cell();
  phase::height_step_cache_t cache;
  // Units are not ignored here, so an occupied destination refuses the push.
  return {may_step(*unit, grid::push_destination(from, actor.target_cell()), from, false, cache), false};
}

bool knockback_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  count_participations(actor, targets);
  const grid::grid_i pusher = actor.target_cell();
  std::vector<work_ptr> order;
  // Null entries are dropped first because the sort reads a cell from each entry. Targets at equal
  // distance keep their order in the list.
  std::ranges::copy_if(targets, std::back_inserter(order), [](const work_ptr& entry) { return entry != nullptr; });
  // The farthest moves first, so that a nearer one may take its cell.
  std::ranges::stable_sort(order, std::greater<>{},
                           [&](const work_ptr& entry) { return grid::squared_distance(entry->target_cell(), pusher); });
  for (const work_ptr& target : order) {
    // Judging and moving alternate on purpose: verdicts gathered before the loop would not take
    // account of the farther targets' moves.
    if (!evaluate_target(actor, *target, one, polarity::bad, 0).pass) continue;
    if (const auto unit = target->live_unit()) unit->home = grid::push_destination(target->target_cell(), pusher);
  }
  return true;
}

// --- Random warp ---

bool random_warp_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  count_participations(actor, targets);
  for (const work_ptr& target : targets) {
    if (!target) continue;
    const flags_before_t before(*target);
    if (!evaluate_target(actor, *target, one, polarity::good, 0).pass) continue;
    const auto unit = target->live_unit();
    bool moved = false;
    if (unit) {
      // Built again for each target, since the ones before it may have moved.
      const grid::unit_map_t occupancy = phase::build_unit_cell_map(*unit);
      const unit::rules_move_t move = movement_record(*unit);
      const auto search = grid::grid_search(occupancy, target->target_cell(), {move.ground, move.water, move.jump},
                                            move.pass_through, false);
      std::vector<grid::grid_i> cells = search.reachable_cells();
      shuffle(cells, shared_random());
      // The first free cell of a shuffled list is a random choice among the free cells within the
      // unit's reach. An occupancy of 0 means free.
      const auto free = std::ranges::find_if(
          cells, [&](grid::grid_i c) { return occupancy[static_cast<size_t>(grid::cell_index(c))] == 0; });
      if (free != cells.end()) {
        unit->home = *free;
        moved = true;
      }
    }
    // Reached without a move when the unit is absent or no reachable cell is free; the target then
    // does not count as hit by this effect.
    if (!moved) before.restore(*target);
  }
  return true;
}

// --- Swap ---

verdict_t swap_t::allowed(work_t& actor, work_t& target, compute_one_t&) const {
  const auto actor_unit = actor.live_unit();
  const auto target_unit = target.live_unit();
  if (!actor_unit || !target_unit || target.covers()) return {false, false};
  const grid::grid_i here = actor.target_cell();
  const grid::grid_i there = target.target_cell();
  // The swap is refused when the actor's unit no longer stands on the cell that its work entry
  // gives.
  if (actor_unit->get_cell() != here) return {false, false};
  phase::height_step_cache_t actor_cache;
  phase::height_step_cache_t target_cache;
  // Units are ignored because each goes to the cell that the other leaves; otherwise the two would
  // block each other. Both steps must be possible, or neither unit moves.
  return {
      may_step(*target_unit, here, there, true, target_cache) && may_step(*actor_unit, there, here, true, actor_cache),
      false};
}

bool swap_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  count_participations(actor, targets);
  for (const work_ptr& target : targets) {
    if (!target || !evaluate_target(actor, *target, one, polarity::bad, 0).pass) continue;
    const auto actor_unit = actor.live_unit();
    const auto target_unit = target->live_unit();
    if (!actor_unit || !target_unit) continue;
    const grid::grid_i here = actor_unit->get_cell();
    const grid::grid_i there = target->target_cell();
    // Both cells were read before this first write, so the target gets the actor's old cell. The
    // facing below also needs the old pair: it points from there to where the target stood.
    actor_unit->home = there;
    target_unit->home = here;
    actor.facing = delta_to_direction4(there.x - here.x, there.y - here.y);
  }
  return true;
}

// --- Dash ---

bool undershoot_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  count_participations(actor, targets);
  bool dashed = false;
  for (const work_ptr& target : targets) {
    if (!target) continue;
    const flags_before_t before(*target);
    if (!evaluate_target(actor, *target, one, polarity::good, 0).pass) continue;
    const auto unit = actor.live_unit();
    if (!unit) return true;
    const grid::grid_i from = actor.target_cell();
    const grid::grid_i to = target->target_cell();
    // A target on the actor's own cell gives no direction to dash in; it keeps its marks and does
    // not use up the dash.
    if (to == from) continue;
    const bool in_line = to.x == from.x || to.y == from.y;
    // The cell beside the target on the actor's side: from (2, 5) to a target at (6, 5) the signs
    // are -1 and 0, which gives (5, 5).
    const grid::grid_i destination = to + grid::grid_i{sign(from.x - to.x), sign(from.y - to.y)};
    phase::height_step_cache_t cache;
    // One dash per action: later targets lose their new marks, as do those off the actor's row and
    // column or with a destination that cannot be entered.
    if (dashed || !in_line || !may_step(*unit, destination, from, false, cache)) {
      before.restore(*target);
      continue;
    }
    unit->home = destination;
    actor.moved = true;
    dashed = true;
  }
  return true;
}

// --- Walk ---

bool walk_t::compute(work_t& actor, work_list_t& targets, compute_one_t& one) const {
  ++actor.participations;
  for (const work_ptr& target : targets) {
    // The actor was counted above, so it is skipped here and counts once even when it is among the
    // targets.
    if (target && target.get() != &actor) ++target->participations;
  }
  if (const auto unit = actor.live_unit()) unit->home = one.point;
  return true;
}

}  // namespace velmo::battle::activeinf
