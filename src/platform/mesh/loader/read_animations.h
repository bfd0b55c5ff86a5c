#pragma once

#include <cstdint>
#include <vector>

#include "platform/mesh/animation/animation_set.h"
#include "platform/mesh/xfile/document.h"

namespace mesh {

/// How many ticks make a second until a file says otherwise.
inline constexpr uint32_t default_ticks_per_second = 4800;

/// The animation sets of a file, in its order; they all loop. Throws `MalformedData`.
std::vector<AnimationSet> read_animations(const xfile::Objects& file);

}  // namespace mesh
