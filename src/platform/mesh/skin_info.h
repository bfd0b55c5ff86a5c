#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/math/matrix.h"
#include "platform/mesh/mesh.h"
#include "platform/result.h"

namespace mesh {

/// A frame that pulls some vertices along.
struct Bone {
  std::string frame;
  math::Matrix offset;  ///< From the mesh's space into the frame's.
  std::vector<uint32_t> vertices;
  std::vector<float> weights;  ///< One for each of those vertices.
};

/// How the bones of a model bend one mesh. It serves that mesh whatever layout its vertices are given.
class SkinInfo {
 public:
  /// The bones' vertices must be below `vertex_count`.
  SkinInfo(std::vector<Bone> bones, size_t vertex_count);

  std::span<const Bone> bones() const { return bones_; }

  /// Copies the vertices of `source` over those of `target`, with positions and directions moved by the weighted
  /// matrices, one for each bone. A vertex without bones stays where it is. `InvalidCall` when the meshes differ in
  /// layout, or a count is wrong.
  platform::Result skin(std::span<const math::Matrix> matrices, const Mesh& source, Mesh& target) const;

 private:
  struct Influence {
    uint32_t vertex;
    uint32_t bone;
    float weight;
  };

  std::vector<Bone> bones_;
  size_t vertex_count_;
  std::vector<Influence> influences_;  ///< In the order of the vertices.
};

}  // namespace mesh
