/*
 * Turns the bones' separate lists of vertices into one list ordered by vertex, and bends a mesh
 * with it. The constructor sorts once, so that `skin` finds all influences on a vertex side by
 * side and needs a single pass.
 */
#include "platform/mesh/skin_info.h"

#include <algorithm>
#include <array>
#include <utility>

namespace mesh {
namespace {

constexpr math::Matrix zero_matrix{{}};

void add_weighted(math::Matrix& sum, const math::Matrix& matrix, float weight) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) sum.m[row][column] += matrix.m[row][column] * weight;
  }
}

}  // namespace

SkinInfo::SkinInfo(std::vector<Bone> bones, size_t vertex_count)
    : bones_(std::move(bones)), vertex_count_(vertex_count) {
  for (uint32_t index = 0; index < bones_.size(); ++index) {
    const Bone& bone = bones_[index];
    // Vertices and weights are read with the same index, so a bone needs at least as many weights
    // as vertices.
    for (size_t i = 0; i < bone.vertices.size(); ++i) influences_.push_back({bone.vertices[i], index, bone.weights[i]});
  }
  std::ranges::stable_sort(influences_, {}, &Influence::vertex);
}

platform::Result SkinInfo::skin(std::span<const math::Matrix> matrices, const Mesh& source, Mesh& target) const {
  if (matrices.size() != bones_.size() || source.layout() != target.layout() ||
      source.vertex_count() != vertex_count_ || target.vertex_count() != vertex_count_) {
    return platform::Result::InvalidCall;
  }
  // Each call starts again from `source`, so poses do not pile up in `target`. The plain copy of
  // bytes relies on the equal layouts checked above.
  std::ranges::copy(source.vertices().bytes(), target.edit_vertices().begin());

  const auto positions = target.edit<Attribute::Position>();
  const std::array directions{target.edit<Attribute::Normal>(), target.edit<Attribute::Tangent>(),
                              target.edit<Attribute::Binormal>()};
  for (auto next = influences_.begin(); next != influences_.end();) {
    const uint32_t vertex = next->vertex;
    math::Matrix blend = zero_matrix;
    // Weights of 0.25 for bone 0 and 0.75 for bone 2 give `matrices[0] * 0.25 + matrices[2] *
    // 0.75`. The bones' `offset` is not applied here.
    for (; next != influences_.end() && next->vertex == vertex; ++next) {
      add_weighted(blend, matrices[next->bone], next->weight);
    }
    positions[vertex] = transform(positions[vertex], blend).xyz();
    for (const auto& direction : directions) {
      if (!direction.empty()) direction[vertex] = normalize(transform_normal(direction[vertex], blend));
    }
  }
  return platform::Result::Ok;
}

}  // namespace mesh
