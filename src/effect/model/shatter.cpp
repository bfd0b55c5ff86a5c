/*
 * Cuts a model into its triangles and launches each as a particle of its own. The vertices are
 * brought into the world first, so the middle of the whole, the middles of the shards and the
 * directions between them share one space. Each shard then keeps its corners around its own
 * middle, which becomes its position.
 */
#include "effect/model/shatter.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "effect/kit/chance.h"
#include "effect/kit/particles.h"
#include "effect/particle/primitive.h"
#include "platform/math/angle.h"

using namespace efEffect;
using math::Vector3;

namespace {

using Corners = std::array<gfx::WorldVertex, 3>;

template <class Vertices>
Vector3 Middle(const Vertices& vertices) {
  Vector3 sum;
  for (const gfx::WorldVertex& vertex : vertices) sum += vertex.position;
  return sum / static_cast<float>(vertices.size());
}

std::unique_ptr<CTriangle> MakeShard(const Corners& corners, Slot slot, double lifetime) {
  const Vector3 middle = Middle(corners);
  auto shard = std::make_unique<CTriangle>(lifetime, MakeBillboardParam(middle, {1, 1}, argb::white), slot);
  shard->axis = RandomDirection();
  for (size_t i = 0; i < corners.size(); ++i) {
    // Relative to the middle, since the shard is turned around its position when drawn: corners at
    // x 0, 3 and 6 become -3, 0 and 3.
    shard->points[i] = corners[i].position - middle;
    shard->uvs[i] = {corners[i].u, corners[i].v};
    shard->colors[i] = corners[i].color;
  }
  return shard;
}

}  // namespace

void ShatterMesh(const C3DModel& model, std::string_view texture, Slot slot, const math::Matrix& placement,
                 const math::Matrix& texture_matrix, double lifetime, float speed) {
  std::vector<gfx::WorldVertex> vertices = model.Geometry().vertices;
  for (gfx::WorldVertex& vertex : vertices) {
    const math::Vector2 uv = transform_coord_2d({vertex.u, vertex.v}, texture_matrix);
    vertex = {transform_coord(vertex.position, placement), vertex.color, uv.x, uv.y};
  }
  // A mean of the vertices as listed, so one that is stored twice counts twice.
  const Vector3 middle = Middle(vertices);
  const std::vector<uint16_t>& indices = model.Geometry().indices;
  // An incomplete last triple is left out: 7 indices give 2 shards.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Corners corners{vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
    Launch(MakeShard(corners, slot, Between(0.7f, 1.3f) * lifetime), texture)
        .drift(normalize(Middle(corners) - middle) * (Between(0.7f, 1.3f) * speed), EaseSqrt)
        .spin(Between(-math::pi, math::pi))
        .fade();
  }
}
