/*
 * Answers where a point stands on a collision by testing the faces one after another, without any
 * index over space. Ray queries take all faces, while ground queries keep to ground faces that
 * hold the point seen from above. The stand point search weighs the ground against the outline
 * drawn in by the body's radius, then pushes the winner away from edges and corners. A missing or
 * empty mesh gives -1 or an empty result.
 */
#include "field/collision/queries.h"

#include <algorithm>
#include <limits>

#include "device/graphics/geometry/proximity.h"
#include "field/collision/search.h"
#include "platform/math/plane.h"
#include "platform/math/ray.h"

namespace {

using math::Vector3;

constexpr float largest = std::numeric_limits<float>::max();

bool HasMesh(const Collision* collision) {
  return collision && !collision->indices.empty() && !collision->vertices.empty();
}

/// The nearest point of the segment to the point, in three dimensions.
Vector3 NearestOnSegment(Vector3 from, Vector3 to, Vector3 point) {
  const Vector3 along = to - from;
  const float length = dot(along, along);
  // A segment without length gives t = 0 and so its start, which avoids a division by zero.
  const float t = length > 0 ? std::clamp(dot(point - from, along) / length, 0.0f, 1.0f) : 0;
  return from + along * t;
}

// Starts with no face and the largest distance, so the first real find replaces it. The distance
// is squared, which is enough for comparing.
struct Candidate {
  int32_t face = -1;
  float distance = largest;
  Vector3 point;
};

/// The ground face that holds the point from above whose plane meets the vertical through `from` and `to` nearest.
Candidate NearestGroundAlong(const Collision& collision, Vector3 point, Vector3 from, Vector3 to) {
  Candidate best;
  for (int32_t face = 0; face < collision.FaceCount(); ++face) {
    if (!collision.IsGround(face) || !ContainsXZ(collision, face, point)) continue;
    const auto hit = math::intersect_line(collision.facePlanes[face], from, to);
    if (!hit) continue;
    // Height above and below count alike. With planes at heights 0 and 10, a point at 4 compares
    // 16 with 36 and takes the lower; at 6 it takes the upper, although it is beneath it.
    const float distance = length_squared(*hit - point);
    // Keeps the point asked about and not the hit, so a stand point taken from the ground keeps
    // its own height.
    if (distance < best.distance) best = {face, distance, point};
  }
  return best;
}

Candidate NearestInnerOutline(const Collision& collision, Vector3 point, float radius) {
  Candidate best;
  for (int32_t face = 0; face < collision.FaceCount(); ++face) {
    for (int edge = 0; edge < 3; ++edge) {
      if (collision.HasNeighbour(face, edge)) continue;
      // The outline is moved into the face by the radius, so a body centred on the moved edge just
      // touches the wall.
      const Vector3 inward = collision.faceInfos[face].perpendiculars[edge] * radius;
      const Vector3 nearest = NearestOnSegment(collision.Corner(face, edge) + inward,
                                               collision.Corner(face, (edge + 1) % 3) + inward, point);
      const float distance = length_squared(nearest - point);
      if (distance < best.distance) best = {face, distance, nearest};
    }
  }
  return best;
}

/// A stand point less than a radius inside an outline edge of its face goes onto that edge moved in by the radius.
Vector3 AwayFromEdges(const Collision& collision, int32_t face, Vector3 stand, float radius) {
  const SCollisionFaceInfo& info = collision.faceInfos[face];
  for (int edge = 0; edge < 3; ++edge) {
    if (collision.HasNeighbour(face, edge)) continue;
    const Vector3 inward = info.perpendiculars[edge] * radius;
    // Seen from above, the line from the stand point one radius inward is crossed with the moved
    // edge. For an edge at z = 0 facing +z, radius 2 and a stand point at z = 0.5, it runs from
    // 2.5 to 0.5 and meets z = 2 at s = 0.25, so the point goes to z = 2. From z = 3 it would run
    // from 5 to 3 and meet nothing.
    const ClosestPoints closest =
        ClosestPointsOfLines(Flat(stand + inward), Flat(stand), Flat(collision.Corner(face, edge) + inward),
                             Flat(collision.Corner(face, (edge + 1) % 3) + inward));
    const float reach = radius / info.normal.y;
    if (InUnitRange(closest.s) && InUnitRange(closest.t) &&
        reach * reach >= length_squared(closest.on_a - closest.on_b)) {
      // The height stays, and the next edge works on the point as moved here.
      stand.x = closest.on_a.x;
      stand.z = closest.on_a.z;
    }
  }
  return stand;
}

/// A stand point nearer than a radius to a corner that juts into the ground goes out to the radius.
Vector3 AwayFromCorners(const Collision& collision, Vector3 stand, float radius) {
  for (size_t vertex = 0; vertex < collision.vertices.size(); ++vertex) {
    const Vector3 corner = collision.vertices[vertex];
    // The first such corner in vertex order decides, even if a later one is nearer. Needs one
    // point info for each vertex.
    if (collision.pointInfos[vertex].corner < 0 && length_squared(stand - corner) < radius * radius) {
      return corner + normalize(stand - corner) * radius;
    }
  }
  return stand;
}

}  // namespace

int32_t Collision_RayPick(const Collision* collision, Vector3 point) {
  if (!collision) collision = DefaultCollision();
  if (!HasMesh(collision)) return -1;
  const math::Ray down{point, {0, -1, 0}};
  int32_t picked = -1;
  float nearest = largest;
  // Walls and undersides count here too, unlike in the ground queries; of equally near faces the
  // lowest index wins.
  for (int32_t face = 0; face < collision->FaceCount(); ++face) {
    const auto hit = math::intersect_triangle(down, collision->Corner(face, 0), collision->Corner(face, 1),
                                              collision->Corner(face, 2));
    if (hit && hit->distance < nearest) {
      nearest = hit->distance;
      picked = face;
    }
  }
  return picked;
}

void Collision_CollectFaces(const Collision* collision, Vector3 origin, Vector3 direction,
                            std::vector<SCollisionHit>& hits) {
  // Emptied before the checks, so that hits of an earlier call do not survive when there is no
  // mesh.
  hits.clear();
  if (!collision) collision = DefaultCollision();
  if (!HasMesh(collision)) return;
  struct Found {
    math::TriangleHit hit;
    int32_t face;
  };
  std::vector<Found> found;
  const math::Ray ray{origin, direction};
  for (int32_t face = 0; face < collision->FaceCount(); ++face) {
    const auto hit = math::intersect_triangle(ray, collision->Corner(face, 0), collision->Corner(face, 1),
                                              collision->Corner(face, 2));
    if (hit) found.push_back({*hit, face});
  }
  // The stable order keeps faces at the same distance, such as two that share the edge hit, in
  // index order.
  std::ranges::stable_sort(found, {}, [](const Found& f) { return f.hit.distance; });
  hits.reserve(found.size());
  for (const Found& f : found) {
    const Vector3 p0 = collision->Corner(f.face, 0);
    // Rebuilds the point from the hit's weights: with corners (0, 0, 0), (4, 0, 0) and (0, 0, 4),
    // u = 0.25 and v = 0.5 give (1, 0, 2).
    hits.push_back(
        {f.face, p0 + (collision->Corner(f.face, 1) - p0) * f.hit.u + (collision->Corner(f.face, 2) - p0) * f.hit.v});
  }
}

math::Box Collision_BoundingBox() {
  const Collision* collision = DefaultCollision();
  if (!collision || collision->vertices.empty()) return {};
  return math::bounding_box(collision->vertices);
}

int32_t Collision_GroundFaceAt(const Collision* collision, Vector3 point) {
  if (!collision) collision = DefaultCollision();
  if (!HasMesh(collision)) return -1;
  return NearestGroundAlong(*collision, point, point, point + Vector3{0, 1, 0}).face;
}

int32_t Collision_NearestStandPoint(const Collision* collision, Vector3 point, float radius, float height,
                                    Vector3& stand_point) {
  if (!collision) collision = DefaultCollision();
  if (!HasMesh(collision)) return -1;
  // The height only gives the vertical line its two points; it must not be 0, or they coincide and
  // the line has no direction.
  const Vector3 up{0, height, 0};
  const Candidate ground = NearestGroundAlong(*collision, point, point - up, point + up);
  const Candidate outline = NearestInnerOutline(*collision, point, radius);
  // Leaves stand_point as the caller had it.
  if (ground.face < 0 && outline.face < 0) return -1;
  // The nearer candidate wins, and the ground wins a tie. Squared distances of 9 to the ground and
  // 4 to the moved outline choose the outline.
  const Candidate& chosen =
      outline.face < 0 || (ground.face >= 0 && outline.distance > ground.distance) ? ground : outline;
  // Edges come first and corners last, so the distance from a corner has the final say. The answer
  // remains the chosen face, wherever these steps move the point.
  stand_point = AwayFromCorners(*collision, AwayFromEdges(*collision, chosen.face, chosen.point, radius), radius);
  return chosen.face;
}
