// Playing a motion definition in a unit's motion queue.

#include <algorithm>

#include "battle/phase/unit_result.h"

#include "battle/staging/definitions/motion_table.h"
#include "battle/staging/motion/anime.h"
#include "battle/staging/motion/container.h"
#include "battle/staging/motion/simple_nodes.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"

namespace velmo::battle::motion {

// Does nothing without a place in the queue, a unit or its puppet; `timing` is then left
// unwritten.
void container_t::play(const pointer_t& after, const motioninf::motion_def& definition, int32_t element, int32_t voice,
                       grid::grid_i cell, std::vector<grid::grid_i> cells,
                       const std::vector<phase::unit_result_t>& targets, puppet::timing_t* timing) {
  if (!after || !unit || !unit->puppet) return;
  const puppet::timing_t adjusted =
      motioninf::adjusted_timing(definition, unit->puppet->motion_timing(definition.name));
  if (timing) *timing = adjusted;
  after->emplace<active_anime_t>(*unit, definition.name, adjusted.end);

  const bool any_cover = std::ranges::any_of(
      targets, [](const phase::unit_result_t& result) { return result.covered && !result.cover.expired(); });
  motioninf::target_set_t hit_targets(targets, false);
  // Without a live cover unit both sets would be equal, so the copy just shares the lists of
  // `hit_targets`. It has to be taken before that set is moved into the context.
  motioninf::target_set_t covered = any_cover ? motioninf::target_set_t(targets, true) : hit_targets;
  motioninf::play_context context{.user = unit->shared_from_this(),
                                  .element = element,
                                  .voice = voice,
                                  .cell = cell,
                                  .cells = std::move(cells),
                                  .targets = std::move(hit_targets),
                                  .covered = std::move(covered),
                                  .timing = &adjusted};
  // The context points at the local `adjusted` and, through its target sets, at the caller's
  // results, so a node may not keep those pointers beyond this call.
  for (const auto& [moment, records] : motioninf::schedule(definition, adjusted)) {
    // Each moment waits behind `after` itself, not behind the previous moment, so all waits count
    // from the same start. Records of one moment form a chain.
    pointer_t point = moment == 0 ? after : after->emplace<wait_time_t>(moment);
    context.time = moment;
    for (const motioninf::inf_t* record : records) point = record->make(point, context);
  }
}

}  // namespace velmo::battle::motion
