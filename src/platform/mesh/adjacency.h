#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/mesh/mesh.h"

namespace mesh {

/// Three values for each face: value k is the face across the edge from corner k to the next corner.
using Adjacency = std::vector<uint32_t>;
inline constexpr uint32_t no_neighbour = 0xFFFFFFFF;

/// Two faces are neighbours where their edges join the same two positions in opposite directions, whether or not they
/// share the vertices. Each is then the other's neighbour.
Adjacency generate_adjacency(const Mesh& mesh);

/// For each vertex, the lowest one that is the same point of the surface: neighbouring faces have them at the same end
/// of their common edge.
std::vector<uint32_t> point_representatives(const Mesh& mesh, std::span<const uint32_t> adjacency);

}  // namespace mesh
