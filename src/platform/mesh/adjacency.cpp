#include "platform/mesh/adjacency.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <numeric>
#include <utility>

namespace mesh {
namespace {

// An edge has the number of the index at which it starts.
size_t next_edge(size_t edge) { return edge % 3 == 2 ? edge - 2 : edge + 1; }

/// For each vertex, the first one with its position.
std::vector<uint32_t> first_at_same_position(const Mesh& mesh) {
  using Bits = std::array<uint32_t, 3>;
  const auto positions = mesh.read<Attribute::Position>();
  std::map<Bits, uint32_t> first;
  std::vector<uint32_t> points(positions.size());
  for (uint32_t vertex = 0; vertex < points.size(); ++vertex) {
    // Adding zero makes a negative zero positive.
    points[vertex] = first.emplace(std::bit_cast<Bits>(positions[vertex] + math::Vector3{}), vertex).first->second;
  }
  return points;
}

class Groups {
 public:
  explicit Groups(size_t size) : parents_(size) { std::iota(parents_.begin(), parents_.end(), 0); }

  uint32_t lowest(uint32_t member) {
    while (parents_[member] != member) member = parents_[member] = parents_[parents_[member]];
    return member;
  }

  void join(uint32_t a, uint32_t b) {
    a = lowest(a);
    b = lowest(b);
    parents_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<uint32_t> parents_;
};

}  // namespace

Adjacency generate_adjacency(const Mesh& mesh) {
  const std::vector<uint32_t> points = first_at_same_position(mesh);
  const std::span<const uint32_t> indices = mesh.indices();
  Adjacency adjacency(indices.size(), no_neighbour);

  std::multimap<std::pair<uint32_t, uint32_t>, size_t> unmatched;
  for (size_t edge = 0; edge < indices.size(); ++edge) {
    const uint32_t from = points[indices[edge]], to = points[indices[next_edge(edge)]];
    const uint32_t opposite = points[indices[next_edge(next_edge(edge))]];
    if (from == to || to == opposite || opposite == from) continue;

    const auto reverse = unmatched.lower_bound({to, from});
    if (reverse == unmatched.end() || reverse->first != std::pair(to, from)) {
      unmatched.emplace(std::pair(from, to), edge);
    } else {
      adjacency[edge] = reverse->second / 3;
      adjacency[reverse->second] = edge / 3;
      unmatched.erase(reverse);
    }
  }
  return adjacency;
}

std::vector<uint32_t> point_representatives(const Mesh& mesh, std::span<const uint32_t> adjacency) {
  const auto positions = mesh.read<Attribute::Position>();
  const std::span<const uint32_t> indices = mesh.indices();
  Groups groups(positions.size());
  for (size_t edge = 0; edge < std::min(indices.size(), adjacency.size()); ++edge) {
    if (adjacency[edge] >= mesh.face_count()) continue;
    for (const uint32_t other : mesh.corners(adjacency[edge])) {
      if (positions[other] == positions[indices[edge]]) groups.join(other, indices[edge]);
    }
  }

  std::vector<uint32_t> representatives(positions.size());
  for (uint32_t vertex = 0; vertex < representatives.size(); ++vertex) representatives[vertex] = groups.lowest(vertex);
  return representatives;
}

}  // namespace mesh
