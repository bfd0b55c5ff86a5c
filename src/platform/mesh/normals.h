#pragma once

#include <cstdint>
#include <span>

#include "platform/mesh/mesh.h"
#include "platform/result.h"

/// Directions at the vertices, from the faces around them, each face counting by its angle there. The adjacency smooths
/// them across seams; without one (an empty span) every vertex stands alone. The vertices must already have every
/// attribute that is read or written, or the answer is `InvalidCall`.
namespace mesh {

platform::Result compute_normals(Mesh& mesh, std::span<const uint32_t> adjacency);

/// The tangent is square to the normal and points where the first texture coordinates' u grows; the binormal is the
/// normal crossed with it. The texture wraps, so coordinates go from corner to corner the shorter way round. Tangents
/// are smoothed only between vertices that also share their normal and texture coordinates.
platform::Result compute_tangents(Mesh& mesh, std::span<const uint32_t> adjacency);

}  // namespace mesh
