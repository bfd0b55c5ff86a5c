#pragma once

#include <string>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace mesh {

template <class Value>
struct Key {
  double tick = 0;
  Value value{};
};

/// How one frame moves. Each list is in the order of its ticks.
struct FrameKeys {
  std::string frame;
  std::vector<Key<math::Vector3>> scalings;
  std::vector<Key<math::Quaternion>> rotations;
  std::vector<Key<math::Vector3>> translations;

  double last_tick() const;

  /// The pose at a tick. The first and the last key hold beyond them; what has no keys is taken from `rest`.
  math::Transformation sample(double tick, const math::Transformation& rest) const;
};

/// The pose `t` of the way from one to another.
math::Transformation mix(const math::Transformation& from, const math::Transformation& to, float t);

}  // namespace mesh
