#pragma once

#include <cstdint>
#include <optional>

#include "platform/math/ray.h"
#include "platform/mesh/mesh.h"

namespace mesh {

struct FaceHit : math::TriangleHit {
  uint32_t face = 0;
};

/// The nearest face of a subset that a ray meets, from either side.
std::optional<FaceHit> intersect_subset(const Mesh& mesh, uint32_t subset, const math::Ray& ray);

}  // namespace mesh
