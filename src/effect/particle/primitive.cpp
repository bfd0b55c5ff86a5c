/*
 * Builds the vertices of particles that are turned in space. Quads go to the batch in world
 * coordinates and leave the projection to the device. Triangles are projected here corner by
 * corner, through the shared camera, which must be up to date. An axial quad also needs the
 * camera's eye, to find its facing.
 */
#include "effect/particle/primitive.h"

#include <algorithm>

#include "device/graphics/geometry/rotations.h"
#include "effect/particle/billboard_camera.h"
#include "effect/particle/quad_batch.h"
#include "effect/track/channels.h"

using math::Matrix;
using math::Vector3;

namespace {

constexpr Vector3 local_normal{0, 1, 0};

}  // namespace

Matrix Orientation(float rot, Vector3 axis, bool oriented) {
  const Matrix turn = rot == 0 ? Matrix{} : Matrix::rotation_axis(oriented ? local_normal : axis, rot);
  // Vectors are rows, so the left factor acts first.
  return oriented ? turn * RotationAxisBetween(local_normal, axis).ToMatrix() : turn;
}

Matrix CPrimitive::Rotation() const {
  if (!axial) return Orientation(cur.rot, axis, oriented);
  const Vector3 facing = OrthogonalVector(axis, normalize(BillboardCamera.eye - cur.pos));
  // Built from its axes: a turn found between two nearly opposite facings would tip the quad off its own axis.
  Matrix rotation;
  // The quad's own x, y and z go to these three rows. With `axis` at +y and the camera towards -z,
  // `facing` is -z and the width lies along +x.
  rotation.set_row(0, cross(facing, axis));
  rotation.set_row(1, facing);
  rotation.set_row(2, axis);
  return rotation;
}

void CPrimitive::FillVertices(QuadBatch& batch) const {
  const Matrix rotation = Rotation();
  const auto corner = [&, color = VertexColor(cur.color)](float x, float z, float u, float v) {
    return gfx::WorldSpecularVertex{cur.pos + transform_normal({x, 0, z}, rotation), color, 0, u, v};
  };
  const math::RectF edges = Extent();
  const auto quad = batch.AddWorldQuad();
  quad[0] = corner(edges.left, edges.top, cur.uv.x, cur.uv.y);
  quad[1] = corner(edges.right, edges.top, cur.uv.z, cur.uv.y);
  quad[2] = corner(edges.left, edges.bottom, cur.uv.x, cur.uv.w);
  quad[3] = corner(edges.right, edges.bottom, cur.uv.z, cur.uv.w);
}

void CTriangle::FillVertices(QuadBatch& batch) const {
  const Matrix rotation = Orientation(cur.rot, axis, oriented);
  std::array<ScreenPoint, 3> corners;
  std::ranges::transform(points, corners.begin(), [&](Vector3 point) {
    return BillboardCamera.Project(cur.pos + transform_normal(point, rotation));
  });
  // Vertices already on the screen can't be cut at the near plane, so a triangle that is partly
  // behind it is left out whole.
  if (std::ranges::any_of(corners, &ScreenPoint::behind)) return;

  const auto quad = batch.AddScreenQuad();
  for (size_t i = 0; i < corners.size(); ++i) {
    const uint32_t color = VertexColor(ScaleAlpha(colors[i], argb::alpha(cur.color)));
    quad[i] = corners[i].Vertex({}, color, uvs[i].x + cur.uv.x, uvs[i].y + cur.uv.y);
  }
  quad[3] = quad[2];  // The quad's second triangle is empty.
}
