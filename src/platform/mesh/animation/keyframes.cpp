/*
 * Finds the pose of a frame at any tick from its lists of keys. Scaling, rotation and translation
 * are searched each on their own, so their keys may lie at different ticks.
 */
#include "platform/mesh/animation/keyframes.h"

#include <algorithm>

namespace mesh {
namespace {

math::Vector3 between(math::Vector3 from, math::Vector3 to, float t) { return lerp(from, to, t); }
math::Quaternion between(math::Quaternion from, math::Quaternion to, float t) { return normalized(slerp(from, to, t)); }

template <class Value>
Value sample_keys(const std::vector<Key<Value>>& keys, double tick, const Value& rest) {
  if (keys.empty()) return rest;
  // The search finds the first key strictly behind the tick, so of several keys at one tick the
  // last counts, and the two ticks in the division below differ. With keys at 10 and 20, tick 14
  // gives 0.4.
  const auto next = std::ranges::upper_bound(keys, tick, {}, &Key<Value>::tick);
  if (next == keys.begin()) return next->value;
  const Key<Value>& last = *std::prev(next);
  if (next == keys.end()) return last.value;
  return between(last.value, next->value, static_cast<float>((tick - last.tick) / (next->tick - last.tick)));
}

}  // namespace

// A list without keys counts as 0, so a frame with no keys ends at tick 0.
double FrameKeys::last_tick() const {
  const auto last = [](const auto& keys) { return keys.empty() ? 0 : keys.back().tick; };
  return std::max({last(scalings), last(rotations), last(translations)});
}

math::Transformation FrameKeys::sample(double tick, const math::Transformation& rest) const {
  return {.scaling = sample_keys(scalings, tick, rest.scaling),
          .rotation = sample_keys(rotations, tick, rest.rotation),
          .translation = sample_keys(translations, tick, rest.translation)};
}

math::Transformation mix(const math::Transformation& from, const math::Transformation& to, float t) {
  return {.scaling = between(from.scaling, to.scaling, t),
          .rotation = between(from.rotation, to.rotation, t),
          .translation = between(from.translation, to.translation, t)};
}

}  // namespace mesh
