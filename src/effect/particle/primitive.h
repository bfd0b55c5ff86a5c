#pragma once

#include <array>
#include <cstdint>

#include "effect/particle/billboard.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

// The particles that have a place and a facing in the world.

/// With `oriented`, a turn about y, after which y is laid onto `axis`. Without, a turn about `axis`.
math::Matrix Orientation(float rot, math::Vector3 axis, bool oriented);

/// A quad that lies flat on the ground, with its top towards +z, until it is turned.
class CPrimitive : public CBillboard {
 public:
  CPrimitive(const SBillboardParam& start, Slot slot, bool oriented, math::Vector3 axis, double lifetime)
      : CBillboard(lifetime, start, slot), axis(axis), oriented(oriented) {}

  void FillVertices(QuadBatch& batch) const override;

  math::Vector3 axis;  ///< A unit vector.
  bool oriented;       ///< It faces along `axis`.
  bool axial = false;  ///< Its height lies along `axis`, about which it turns to face the camera. `rot` plays no part.

 private:
  math::Matrix Rotation() const;
};

/// A shard of a mesh. Its size and anchor play no part, the left and top of `uv` scroll its texture, and of its colour
/// only the alpha counts.
class CTriangle : public CBillboard {
 public:
  using CBillboard::CBillboard;

  void FillVertices(QuadBatch& batch) const override;

  std::array<math::Vector3, 3> points;  ///< Around its position.
  std::array<math::Vector2, 3> uvs;
  std::array<uint32_t, 3> colors{};
  bool oriented = false;
  math::Vector3 axis{0, 1, 0};
};
