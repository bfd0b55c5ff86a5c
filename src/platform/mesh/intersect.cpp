/*
 * Tests each face of a subset in turn and keeps the closest hit, whose face number counts from the
 * start of the mesh, not of the subset.
 */
#include "platform/mesh/intersect.h"

namespace mesh {

std::optional<FaceHit> intersect_subset(const Mesh& mesh, uint32_t subset, const math::Ray& ray) {
  const auto positions = mesh.read<Attribute::Position>();
  const AttributeRange range = mesh.subset(subset);
  std::optional<FaceHit> nearest;
  for (uint32_t face = range.first_face; face < range.first_face + range.face_count; ++face) {
    const auto corners = mesh.corners(face);
    const auto hit = intersect_triangle(ray, positions[corners[0]], positions[corners[1]], positions[corners[2]]);
    // Of faces at equal distance the first stays.
    if (hit && (!nearest || hit->distance < nearest->distance)) nearest = FaceHit{*hit, face};
  }
  return nearest;
}

}  // namespace mesh
