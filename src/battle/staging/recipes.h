#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/motion/container.h"
#include "gamedata/grid/cell.h"
#include "vlib/text/basic_string.h"

namespace velmo::battle::activeinf {
struct reaction_bundle_t;
}

/// Recipes: how the battle grows a unit's chain of motions. Each appends behind `after` and answers the node it
/// appended last, the new tail; behind a null `after` none appends anything, and each answers null. Those that take a
/// container act on its unit. Those marked "no caller" belong to the set, though nothing in the battle grows a chain
/// with them.
///
///     auto tail = push_move(motions, motions.joined(), from, path);
///     tail = push_turn(motions, tail, grid::facing::south);
///     tail = push_passive_anime(motions, tail, passive_kind::basic, true, 0.5);
namespace velmo::battle::motion {

using node_pointer_t = multi_queue::node_t::pointer_t;

node_pointer_t push_wait_time(const node_pointer_t& after, double seconds);
node_pointer_t push_wait_alive(const node_pointer_t& after, std::weak_ptr<void> watched);
node_pointer_t push_callback(const node_pointer_t& after, std::function<void()> function);
node_pointer_t push_turn(container_t& motions, const node_pointer_t& after, int32_t direction);
/// A direction of -1 keeps the facing.
node_pointer_t push_repos(container_t& motions, const node_pointer_t& after, grid::grid_i cell, int32_t direction);
/// No caller.
node_pointer_t push_repos_unit(const node_pointer_t& after, grid::grid_i cell, int32_t direction,
                               const std::shared_ptr<unit::unit_t>& unit);
node_pointer_t push_passive_anime(container_t& motions, const node_pointer_t& after, int32_t kind, bool wait,
                                  double seconds);
/// Lets the motion that plays end after its current part. No caller.
node_pointer_t push_active_anime_controller(container_t& motions, const node_pointer_t& after);
node_pointer_t push_active_reaction(const node_pointer_t& after, const activeinf::reaction_bundle_t& reaction);
node_pointer_t push_dying(container_t& motions, const node_pointer_t& after, double seconds);

/// Moves the unit along a path that begins with its own cell: one flight for a hovering unit, else a walk, jump or
/// drop for each step by the height of the border it crosses. Answers `after` for a path of fewer than two cells.
node_pointer_t push_move(container_t& motions, const node_pointer_t& after, grid::grid_i start,
                         const std::vector<grid::grid_i>& path);
/// The reaction of a hit unit: from the first hit, the idle of the kind for the rest of the motion and at least
/// half a second past the last hit; with `hold`, for an hour. Kind 0 shows nothing.
node_pointer_t push_hit_reaction(container_t& motions, const node_pointer_t& after, const puppet::timing_t& timing,
                                 int32_t kind, bool hold);
/// The pose "PHOTOGENE", shown at once with a flash. No caller.
node_pointer_t push_photogene(container_t& motions, const node_pointer_t& after);

/// The unit's voice of kind 13. No caller.
node_pointer_t push_speak(container_t& motions, const node_pointer_t& after);
node_pointer_t push_singly(container_t& motions, const node_pointer_t& after, const effect_ref_t& effect);
node_pointer_t push_singly_id(container_t& motions, const node_pointer_t& after, int32_t kind);
/// A message on the cockpit of `unit`, or of the container's unit when it is null.
node_pointer_t push_lap_notice(container_t& motions, const node_pointer_t& after,
                               const std::shared_ptr<unit::unit_t>& unit, basic_string_t title, basic_string_t text,
                               int32_t value);

}  // namespace velmo::battle::motion
