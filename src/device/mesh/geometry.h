#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "device/mesh/container.h"
#include "platform/math/bounds.h"
#include "platform/math/matrix.h"
#include "platform/mesh/mesh.h"

// Where the vertices of a mesh lie. A box around no vertices is inside out: its minimum is the largest float and its
// maximum the lowest, so that it adds nothing to another.

/// With a matrix, the box around the vertices as it moves them.
math::Box ComputeMeshBoundingBox(const mesh::Mesh& mesh, const std::optional<math::Matrix>& matrix = {});

/// The vertices that the faces of a subset use, in rising order.
std::vector<uint32_t> SubsetVertexIndices(const D3DMesh& container, uint32_t subset);

math::Box IndexedBoundingBox(std::span<const uint32_t> vertices, const mesh::Mesh& mesh);

/// The middle of the box around some vertices of the drawn mesh.
math::Vector3 SubsetCenter(const D3DMesh& container, std::span<const uint32_t> vertices);
