/*
 * Drives a unit's figure with nodes for idles, action motions, steering and the final fade. A
 * begin that answers true leaves the node running: its update adds up the time of running steps
 * and calls suicide once the end is reached. The figure is looked up again at each use, because it
 * may be absent at any of these moments.
 */
#include "battle/staging/motion/anime.h"

#include <algorithm>
#include <cmath>

#include "battle/staging/motion/figure.h"
#include "battle/staging/motion/simple_nodes.h"
#include "battle/system/system.h"
#include "battle/unit/puppet.h"
#include "field/puppet/puppet3d.h"

namespace velmo::battle::motion {
namespace {

const char* passive_name(int32_t kind) {
  switch (kind) {
    case passive_kind::damage: return "DAMAGE";
    case passive_kind::basic: return "BASIC";
    case passive_kind::pre_magic: return "PRE_M";
    case passive_kind::pre_attack: return "PRE_A";
    default: return nullptr;
  }
}

/// Seconds of a motion: the sum of its tracks, each as long as its time or else as its animation.
double motion_length(puppet::puppet3d_t& figure, const basic_string_t& motion) {
  // A track with a time of 0.5 and one with a NaN time whose animation lasts 1.2 add up to 1.7
  // seconds.
  double length = 0;
  for (const puppet::source_t& track : figure.motion_tracks(motion)) {
    length += std::isnan(track.time) ? figure.animation_info(track.name).length : track.time;
  }
  return length;
}

}  // namespace

bool passive_anime_t::begin(unit::puppet_t& puppet, const pointer_t&) {
  const char* name = passive_name(kind_);
  if (const auto figure = figure_of(puppet); name && figure) {
    if (std::shared_ptr<void> handle = figure->push_passive(name, false)) {
      // The holder takes over the handle and is registered with the system apart from this node,
      // so the idle can go on after the node has ended.
      auto holder = std::make_shared<time_holder_t>(std::move(handle), duration_);
      system->suicidables.adopt(holder);
      system->advancers.add(holder);
      if (wait_) {
        elapsed_ = 0;
        return true;
      }
    }
  }
  elapsed_ = duration_;
  return false;
}

void passive_anime_t::update(unit::puppet_t&, const core::step_input_t& step) {
  if (!step.running) return;
  elapsed_ += step.advance_dt;
  if (elapsed_ >= duration_) suicide();
}

bool active_anime_t::begin(unit::puppet_t& puppet, const pointer_t&) {
  elapsed_ = 0;
  const auto figure = figure_of(puppet);
  if (!figure || !figure->play_motion(motion_)) {
    length_ = end_ = 0;
    return false;
  }
  length_ = motion_length(*figure, motion_);
  // For a motion of 3 seconds, a limit of 2 ends the node at 2, while a limit of 5 or NaN ends it
  // at 3.
  end_ = !std::isnan(limit_) && limit_ < length_ ? limit_ : length_;
  return true;
}

void active_anime_t::update(unit::puppet_t& puppet, const core::step_input_t& step) {
  if (!step.running) return;
  elapsed_ += step.advance_dt;
  if (end_ > elapsed_) return;
  if (const auto figure = figure_of(puppet); figure && !std::isnan(limit_)) figure->poll_motion();
  suicide();
}

void active_anime_controller_t::act(unit::puppet_t& puppet, const pointer_t&) {
  const auto figure = figure_of(puppet);
  if (!figure) return;
  if (mode_ == poll) figure->poll_motion();
  if (mode_ == stop) figure->stop_motion();
}

// Two seconds give a rate of 0.5. A time of zero or less is raised to the smallest positive
// double, so that the division stays finite.
dying_t::dying_t(unit::unit_t& user, double seconds)
    : awhile_puppet_t(user), rate_(1 / std::max(seconds, std::numeric_limits<double>::min())) {}

bool dying_t::begin(unit::puppet_t& puppet, const pointer_t&) {
  alpha_ = puppet.hold_fade(1.0);
  progress_ = 0;
  system->skip_next_step();
  return true;
}

void dying_t::update(unit::puppet_t& puppet, const core::step_input_t& step) {
  if (!step.running) return;
  progress_ += rate_ * step.advance_dt;
  *alpha_ = 1 - progress_;
  if (progress_ < 1) return;
  if (const auto figure = figure_of(puppet)) figure->set_scale({0, 0});
  // The puppet shares ownership of the alpha from here on, so the faded value outlives this node.
  puppet.kept_alphas.push_back(alpha_);
  suicide();
}

}  // namespace velmo::battle::motion
