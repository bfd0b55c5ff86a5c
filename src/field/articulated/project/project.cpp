#include <algorithm>
#include <cmath>

#include "field/articulated/project/project.h"

namespace articulated::project {
namespace {

constexpr int bezier_steps = 24;

/// The cubic through p0, p1, p2 and p3 at t.
float cubic(float p0, float p1, float p2, float p3, float t) {
  const float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

/// A curve through (0, from) and (frames, to) with its handles, read at the frame `rate` of the way along: the time
/// is found by halving, since it need not run evenly along the curve.
float bezier(const curve_t& curve, float rate, float from, float to, float frames) {
  const float x1 = std::clamp(curve.start_time, 0.0f, frames);
  const float x2 = std::clamp(frames + curve.end_time, 0.0f, frames);
  const float wanted = rate * frames;
  float low = 0, high = 1;
  for (int step = 0; step < bezier_steps; ++step) {
    const float middle = (low + high) / 2;
    (cubic(0, x1, x2, frames, middle) < wanted ? low : high) = middle;
  }
  return cubic(from, from + curve.start_value, to + curve.end_value, to, (low + high) / 2);
}

}  // namespace

const keyframe_t* attribute_t::key_at(int frame) const {
  const auto after = std::ranges::upper_bound(keys, frame, {}, &keyframe_t::time);
  return after == keys.begin() ? nullptr : &*std::prev(after);
}

const keyframe_t* attribute_t::next_key(const keyframe_t& key) const {
  const auto index = static_cast<size_t>(&key - keys.data()) + 1;
  return index < keys.size() ? &keys[index] : nullptr;
}

const cell_t* cell_map_t::find_cell(std::string_view name) const {
  const auto found = std::ranges::find(cells, name, &cell_t::name);
  return found == cells.end() ? nullptr : &*found;
}

float interpolate(const keyframe_t& key, float rate, float from, float to, float frames) {
  switch (key.interpolation) {
    case interpolation_t::hold: return from;
    case interpolation_t::linear: return from + (to - from) * rate;
    case interpolation_t::bezier: return frames > 0 ? bezier(key.curve, rate, from, to, frames) : to;
  }
  return from;
}

}  // namespace articulated::project
