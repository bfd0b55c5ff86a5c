/*
 * Builds chains of motion nodes for battle units. Each recipe hands its arguments to a shared
 * append helper, which places one node behind the given one and answers it, so the answer of one
 * recipe becomes the `after` of the next. The movement and hit recipes are composites: the first
 * picks nodes from the path's heights, the second derives waits and lengths from the timing of the
 * attacking motion.
 */
#include "battle/staging/recipes.h"

#include <algorithm>

#include "battle/grid/grid.h"
#include "battle/staging/motion/anime.h"
#include "battle/staging/motion/fly.h"
#include "battle/staging/motion/move.h"
#include "battle/staging/motion/place.h"
#include "battle/staging/motion/presentation.h"
#include "battle/staging/motion/reaction.h"
#include "battle/staging/motion/simple_nodes.h"
#include "battle/unit/unit.h"
#include "field/puppet/bt_puppet.h"

namespace velmo::battle::motion {
namespace {

/// A step climbs or drops when its border differs by more than this many quarter levels.
constexpr float ledge_threshold = 0.2f;
/// A held reaction lasts until something else replaces the unit's animation.
constexpr double held_reaction_seconds = 3600;
/// A reaction lasts at least this long past the last hit.
constexpr double reaction_past_last_hit = 0.5;
/// The voice kind that a builder of speech plays, as the voice table numbers it.
constexpr int32_t spoken_voice_kind = 13;

// Turns a null `after` into a null answer, so one broken link makes the appends that follow it do
// nothing and callers need not check each step.
template <class Node, class... Arguments>
node_pointer_t append(const node_pointer_t& after, Arguments&&... arguments) {
  if (!after) return nullptr;
  return after->emplace<Node>(std::forward<Arguments>(arguments)...);
}

// The moment the reaction begins. A motion without hits counts its launch as the hit.
double first_hit(const puppet::timing_t& timing) { return timing.hits.empty() ? timing.launch : timing.hits.front(); }

// Time between the first and the last hit, which relies on the hits being in ascending order. It
// is 0 for a single hit or none.
double hit_span(const puppet::timing_t& timing) {
  return timing.hits.empty() ? 0 : timing.hits.back() - timing.hits.front();
}

}  // namespace

node_pointer_t push_wait_time(const node_pointer_t& after, double seconds) {
  return append<wait_time_t>(after, seconds);
}

node_pointer_t push_wait_alive(const node_pointer_t& after, std::weak_ptr<void> watched) {
  return append<wait_alive_t>(after, std::move(watched));
}

node_pointer_t push_callback(const node_pointer_t& after, std::function<void()> function) {
  return append<callback_t>(after, std::move(function));
}

node_pointer_t push_turn(container_t& motions, const node_pointer_t& after, int32_t direction) {
  return append<turn_t>(after, *motions.unit, direction);
}

node_pointer_t push_repos(container_t& motions, const node_pointer_t& after, grid::grid_i cell, int32_t direction) {
  return append<repos_t>(after, *motions.unit, cell, direction);
}

node_pointer_t push_repos_unit(const node_pointer_t& after, grid::grid_i cell, int32_t direction,
                               const std::shared_ptr<unit::unit_t>& unit) {
  // A null unit breaks the chain here, since later recipes append nothing behind the null answer.
  return unit ? append<repos_t>(after, unit, cell, direction) : nullptr;
}

node_pointer_t push_passive_anime(container_t& motions, const node_pointer_t& after, int32_t kind, bool wait,
                                  double seconds) {
  // The node takes the seconds before the flag, the reverse of this recipe's own order. Both
  // convert to each other silently, so a swap would still compile.
  return append<passive_anime_t>(after, *motions.unit, kind, seconds, wait);
}

node_pointer_t push_active_anime_controller(container_t& motions, const node_pointer_t& after) {
  return append<active_anime_controller_t>(after, *motions.unit, active_anime_controller_t::poll);
}

node_pointer_t push_active_reaction(const node_pointer_t& after, const activeinf::reaction_bundle_t& reaction) {
  return append<active_reaction_t>(after, reaction);
}

node_pointer_t push_dying(container_t& motions, const node_pointer_t& after, double seconds) {
  return append<dying_t>(after, *motions.unit, seconds);
}

node_pointer_t push_move(container_t& motions, const node_pointer_t& after, grid::grid_i start,
                         const std::vector<grid::grid_i>& path) {
  // Returning `after` keeps the caller's chain whole when there is nowhere to go.
  if (!after || path.size() < 2) return after;
  unit::unit_t& unit = *motions.unit;
  // A hovering unit takes the whole path in a single node, without looking at the borders between
  // cells.
  if (unit.hover_height > 0) return append<fly_t>(after, unit, path);
  node_pointer_t tail = after;
  grid::grid_i previous = start;
  for (size_t i = 0; i < path.size(); ++i) {
    const grid::grid_i cell = path[i];
    const bool last = i + 1 == path.size();
    // Compares each cell with the one before it, beginning with `start` for the first. A step of
    // 0.5 becomes a jump, -0.5 a drop, and 0.2 or less either way a walk.
    const float step = grid::step_between(cell, previous);
    if (step > ledge_threshold) {
      tail = append<jump_t>(tail, unit, cell, last);
    } else if (step < -ledge_threshold) {
      tail = append<drop_t>(tail, unit, cell, last);
    } else {
      tail = append<walk_t>(tail, unit, cell, last);
    }
    previous = cell;
  }
  return tail;
}

node_pointer_t push_hit_reaction(container_t& motions, const node_pointer_t& after, const puppet::timing_t& timing,
                                 int32_t kind, bool hold) {
  // Kind 0 adds not even the wait, so the chain goes on from `after` without delay.
  if (kind == 0 || !after) return after;
  const double hit = first_hit(timing);
  const node_pointer_t wait = push_wait_time(after, hit);
  double rest = timing.end - hit;
  // With hits at 0.4 and 0.9 and an end at 1.2, the rest is 0.8 but the least is 0.5 + 0.5 = 1.0,
  // so the reaction runs from 0.4 to 1.4.
  const double least = hit_span(timing) + reaction_past_last_hit;
  if (kind == passive_kind::damage) {
    if (hold) rest = held_reaction_seconds;
  } else if (hold) {
    // For a held kind other than damage, the long hold goes to a separate damage reaction behind
    // the same wait. The kind itself keeps its normal length, and its node is the one answered, so
    // the chain continues from there and not from the hold.
    push_passive_anime(motions, wait, passive_kind::damage, false, held_reaction_seconds);
  }
  return push_passive_anime(motions, wait, kind, false, rest >= least ? rest : least);
}

node_pointer_t push_speak(container_t& motions, const node_pointer_t& after) {
  return append<speak_t>(after, *motions.unit, spoken_voice_kind);
}

node_pointer_t push_singly(container_t& motions, const node_pointer_t& after, const effect_ref_t& effect) {
  return append<singly_t>(after, *motions.unit, effect);
}

node_pointer_t push_singly_id(container_t& motions, const node_pointer_t& after, int32_t kind) {
  return push_singly(motions, after, {kind, 0});
}

node_pointer_t push_lap_notice(container_t& motions, const node_pointer_t& after,
                               const std::shared_ptr<unit::unit_t>& unit, basic_string_t title, basic_string_t text,
                               int32_t value) {
  // Unlike in push_repos_unit, a null unit is allowed here and falls back to the container's own.
  return append<lap_notice_ex>(after, unit ? *unit : *motions.unit, std::move(title), std::move(text), value);
}

}  // namespace velmo::battle::motion
