#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/support/game_folder.h"
#include "field/collision/collision.h"
#include "platform/math/vector.h"

/// A ground mesh for the collision tests, written as a .x file. Its faces turn clockwise seen from above.
struct GroundMesh {
  std::vector<math::Vector3> vertices;
  std::vector<std::array<uint32_t, 3>> triangles;
  std::vector<uint32_t> subsets;             ///< By triangle; none means all in subset 0.
  std::vector<uint32_t> colors{0xFFFFFFFF};  ///< The diffuse colour of each subset's material; empty for none.

  /// Two triangles over the rectangle from `low` to `high` at the height, with vertices of their own unless the mesh
  /// already has them at those corners.
  GroundMesh& quad(math::Vector2 low, math::Vector2 high, float height = 0, uint32_t subset = 0);
  /// The same between corner heights, listed as at (low x, low z), (low x, high z), (high x, high z), (high x, low z).
  GroundMesh& quad(math::Vector2 low, math::Vector2 high, std::array<float, 4> heights, uint32_t subset = 0);

  std::string file() const;
};

/// Loads the mesh as a collision; fails the test when it does not load.
Collision* LoadGround(const GameFolder& folder, const GroundMesh& mesh, std::string_view name = "ground.x");
