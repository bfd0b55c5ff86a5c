/*
 * Flies a figure along a path of cells by a height profile worked out once at the start. begin
 * samples the ground along the path, and outline reduces the samples to straight segments. update
 * then turns elapsed time into a path parameter, one unit per piece, and reads position, heading
 * and height from it. Sampling and flight both go through path_point, so they agree on that
 * parameter. finish syncs the unit's cell and ends the node.
 */
#include "battle/staging/motion/fly.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/grid/grid.h"
#include "battle/staging/motion/figure.h"
#include "battle/system/system.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"
#include "field/puppet/puppet3d.h"

namespace velmo::battle::motion {
namespace {

constexpr float no_height = std::numeric_limits<float>::quiet_NaN();
constexpr double cells_per_second = 5;
/// Each piece of the path is sampled at its start and on both sides of its middle, where the border lies.
constexpr double samples_in_piece[] = {0, 0.4999, 0.5001};
/// A range of samples splits where a sample rises at least this far above the line between its ends.
constexpr float outline_tolerance = 0.05f;

struct sample_t {
  double t;
  float height;
};

/// The upper outline of the samples from `first` to `last`, as segments keyed by their end.
void outline(const std::vector<sample_t>& samples, size_t first, size_t last, fly_t::profile_t& profile) {
  const sample_t& a = samples[first];
  const sample_t& b = samples[last];
  size_t highest = first;
  float excess = 0;
  for (size_t i = first + 1; i < last; ++i) {
    const double along = (samples[i].t - a.t) / (b.t - a.t);
    const float above = samples[i].height - static_cast<float>(a.height + (b.height - a.height) * along);
    // The first inner sample is taken even when it lies below the line, so excess can be negative;
    // on a tie the later sample wins.
    if (highest == first || above >= excess) {
      highest = i;
      excess = above;
    }
  }
  if (highest != first && excess >= outline_tolerance) {
    // The split sample lies strictly between the ends, so both halves are shorter and the
    // recursion stops, at the latest with two neighbours.
    outline(samples, first, highest, profile);
    outline(samples, highest, last, profile);
    return;
  }
  profile[b.t] = {a.t, a.height, b.t, b.height};
}

}  // namespace

fly_t::fly_t(unit::unit_t& user, std::vector<grid::grid_i> path) : awhile_unit_t(user), path_(std::move(path)) {}

bool fly_t::begin(unit::unit_t& user, const pointer_t&) {
  if (path_.size() < 2) return false;
  // build_profile and path_point both read segments_, so it is set first: four cells give 3 pieces
  // and 0.6 seconds.
  segments_ = static_cast<int32_t>(path_.size() - 1);
  duration_ = segments_ / cells_per_second;
  elapsed_ = 0;
  build_profile(user.hover_height);
  if (const auto figure = figure_of(user)) anime_ = figure->push_passive("FLY", false);
  return true;
}

void fly_t::build_profile(float hover) {
  std::vector<sample_t> samples;
  const auto add = [&](double t) {
    samples.push_back({t, grid::height_at(path_point(t).position, no_height) + hover / 2});
  };
  for (int32_t i = 0; i < segments_; ++i) {
    for (const double offset : samples_in_piece) add(i + offset);
  }
  add(segments_);
  // The samples already have half the hover height, so the other half brings both ends to the full
  // height.
  samples.front().height += hover / 2;
  samples.back().height += hover / 2;
  profile_.clear();
  outline(samples, 0, samples.size() - 1, profile_);
}

fly_t::path_point_t fly_t::path_point(double t) const {
  t = std::clamp(t, 0.0, static_cast<double>(segments_));
  // Rounds to the nearest cell, so f runs from -0.5 to below 0.5: t = 1.7 gives i = 2 and f =
  // -0.3, measured back from the third cell. The last cell has no successor, so it too uses the
  // piece before it.
  const auto i = static_cast<int32_t>(std::floor(t + 0.5));
  const double f = t - i;
  const bool backwards = f < 0 || i == segments_;
  const grid::grid_i from = path_[static_cast<size_t>(backwards ? i - 1 : i)];
  const grid::grid_i to = path_[static_cast<size_t>(backwards ? i : i + 1)];
  const grid::grid_i at = path_[static_cast<size_t>(i)];
  const auto along = [&](int32_t c, int32_t a, int32_t b) { return static_cast<float>(c + (b - a) * f); };
  const float dx = static_cast<float>(to.x - from.x) * grid::cell_size;
  const float dz = -static_cast<float>(to.y - from.y) * grid::cell_size;
  return {{along(at.x, from.x, to.x), along(at.y, from.y, to.y)}, std::atan2(dz, dx)};
}

float fly_t::profile_height(double t) const {
  if (profile_.empty()) return 0;
  // Segments are keyed by their end, so the first key not below t covers it; a t past the last key
  // falls back on the last segment.
  auto segment = profile_.lower_bound(t);
  if (segment == profile_.end()) segment = std::prev(segment);
  const segment_t& s = segment->second;
  if (s.start_height == s.end_height) return s.start_height;
  return static_cast<float>(s.start_height + (s.end_height - s.start_height) * ((t - s.start) / (s.end - s.start)));
}

void fly_t::update(unit::unit_t& user, const core::step_input_t& step) {
  if (!step.running) return;
  const auto figure = figure_of(user);
  if (!figure) return finish(user);
  elapsed_ += step.advance_dt;
  if (elapsed_ < duration_) {
    const double t = segments_ * elapsed_ / duration_;
    const path_point_t point = path_point(t);
    figure->set_position(to_world_point(point.position, profile_height(t)));
    if (!std::isnan(point.heading)) figure->set_yaw(point.heading);
    return;
  }
  figure->set_position(cell_to_world_raised(path_.back(), user.hover_height, no_height));
  finish(user);
}

void fly_t::finish(unit::unit_t& user) {
  user.sync_cell();
  if (anime_ && system) system->deferred.push_back(std::move(anime_));
  anime_.reset();
  suicide();
}

}  // namespace velmo::battle::motion
