#pragma once

#include <cstdint>

namespace velmo::renderer {

/// The drawing priority of a depth from 0 (near, giving `high`) to 1 (far, giving `low`). The curve spends half of the
/// range on the last 32nd of the depths, into which a perspective projection crowds most of a scene.
int32_t depth_priority(float depth, int64_t low, int64_t high);

}  // namespace velmo::renderer
