/*
 * Finds the world-space points that a light's view must be fitted around. ComputeShadowFocus
 * builds the view volume as six polygons and clips it by one box side after another, each clip
 * taking the faces that the last one left. The edges cut on a plane are joined end to end into a
 * new face, so that the next clip again meets a closed body. The corners that remain are then
 * followed towards the light to the box's surface. No state outlives a call.
 */
#include "field/render/shadow_focus.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <utility>

namespace {

// The tolerance follows the listed value, so swapping the arguments can change the answer: for a
// listed 500 it is 0.5, and up to 1 it stays at 0.001.
bool CoordinateMatches(float searched, float listed) {
  const float tolerance = std::max(std::fabs(listed) * 0.001f, 0.001f);
  return searched == listed || (searched >= listed - tolerance && searched <= listed + tolerance);
}

bool Outside(const ShadowClipPlane& plane, math::Vector3 point) {
  return dot(plane.normal, point) - plane.distance > 0;
}

std::optional<math::Vector3> Crossing(const ShadowClipPlane& plane, math::Vector3 from, math::Vector3 to) {
  const float denominator = dot(plane.normal, to - from);
  if (denominator == 0) return std::nullopt;
  const float t = (plane.distance - dot(plane.normal, from)) / denominator;
  if (t < 0 || t > 1) return std::nullopt;
  return from + (to - from) * t;
}

/// Moves the last edge that has a point matching `point` to the end of the list.
bool TakeEdgeWithPoint(std::vector<ShadowPoints>& edges, math::Vector3 point) {
  for (auto edge = edges.rbegin(); edge != edges.rend(); ++edge) {
    if (ShadowPointsMatch(point, (*edge)[0]) || ShadowPointsMatch(point, (*edge)[1])) {
      // The rotation keeps the order of the other edges; the caller then reads the found edge from
      // the back and pops it.
      std::rotate(std::prev(edge.base()), edge.base(), edges.end());
      return true;
    }
  }
  return false;
}

ShadowFaces ViewVolume(const math::Matrix& view_projection) {
  const math::Matrix to_world = inverse(view_projection).value_or(math::Matrix{});
  const auto corner = [&](float x, float y, float z) { return transform_coord({x, y, z}, to_world); };
  std::array<math::Vector3, 8> c;
  // Bits 0, 1 and 2 of the index pick x, y and z, so c[5] starts as (1, -1, 1). Neighbours in each
  // face below differ in one bit, so the list walks round the rim and does not cross the face.
  for (int i = 0; i < 8; ++i) c[i] = corner(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : 0.0f);
  return {{c[0], c[2], c[3], c[1]}, {c[4], c[5], c[7], c[6]}, {c[0], c[1], c[5], c[4]},
          {c[2], c[6], c[7], c[3]}, {c[0], c[4], c[6], c[2]}, {c[1], c[3], c[7], c[5]}};
}

}  // namespace

bool ShadowPointsMatch(math::Vector3 searched, math::Vector3 listed) {
  return CoordinateMatches(searched.x, listed.x) && CoordinateMatches(searched.y, listed.y) &&
         CoordinateMatches(searched.z, listed.z);
}

void ClipPolygonByPlane(const ShadowFace& face, const ShadowClipPlane& plane, ShadowFace& kept, ShadowPoints& cut) {
  if (face.size() <= 2) return;
  // Each edge adds its crossing and then its end point if that is inside, which keeps the winding.
  // Against the plane x = 1 with normal +x, an edge from x = 0 to x = 4 crosses at t = 0.25 and
  // adds the crossing alone. A point on the plane counts as inside.
  for (size_t i = 0; i < face.size(); ++i) {
    const math::Vector3 from = face[i];
    const math::Vector3 to = face[(i + 1) % face.size()];
    const bool from_outside = Outside(plane, from);
    const bool to_outside = Outside(plane, to);
    if (from_outside != to_outside) {
      if (const auto crossing = Crossing(plane, from, to)) {
        kept.push_back(*crossing);
        cut.push_back(*crossing);
      }
    }
    if (!to_outside) kept.push_back(to);
  }
}

void JoinEdgeLoop(ShadowFaces& faces, std::vector<ShadowPoints> edges) {
  std::erase_if(edges, [](const ShadowPoints& edge) { return edge.size() != 2; });
  if (edges.size() < 3) return;
  // With the edges AB, BC and CA the loop starts as C, A, takes B from AB and C from BC, and the
  // last pop drops the repeated C.
  ShadowFace loop = std::move(edges.back());
  edges.pop_back();
  while (!edges.empty() && TakeEdgeWithPoint(edges, loop.back())) {
    const ShadowPoints& edge = edges.back();
    loop.push_back(ShadowPointsMatch(loop.back(), edge[0]) ? edge[1] : edge[0]);
    edges.pop_back();
  }
  loop.pop_back();
  faces.push_back(std::move(loop));
}

ShadowFaces ClipPolyhedronByPlane(const ShadowFaces& faces, const ShadowClipPlane& plane) {
  ShadowFaces clipped;
  std::vector<ShadowPoints> edges;
  for (const ShadowFace& face : faces) {
    ShadowFace kept;
    ShadowPoints cut;
    ClipPolygonByPlane(face, plane, kept, cut);
    if (!kept.empty()) clipped.push_back(std::move(kept));
    edges.push_back(std::move(cut));
  }
  ShadowFaces closing;
  JoinEdgeLoop(closing, std::move(edges));
  for (ShadowFace& face : closing)
    if (face.size() >= 3) clipped.push_back(std::move(face));
  return clipped;
}

std::optional<math::Vector3> RayBoxExit(math::Vector3 origin, math::Vector3 direction, const math::Box& box) {
  // Starting at 0 makes a box wholly behind the origin a miss. Distances count in lengths of
  // `direction`: from y = 0 with a direction of 2 in y, a side at y = 10 lies at 5.
  double near = 0;
  double far = DBL_MAX;
  const std::array<std::array<float, 4>, 3> slabs{{{origin.z, direction.z, box.min.z, box.max.z},
                                                   {origin.y, direction.y, box.min.y, box.max.y},
                                                   {origin.x, direction.x, box.min.x, box.max.x}}};
  for (const auto& [o, r, low, high] : slabs) {
    if (r == 0) {
      if (o < low || o > high) return std::nullopt;
      continue;
    }
    double enter = (static_cast<double>(low) - o) / r;
    double leave = (static_cast<double>(high) - o) / r;
    if (enter > leave) std::swap(enter, leave);
    near = std::max(near, enter);
    far = std::min(far, leave);
    if (near > far) return std::nullopt;
  }
  const double t = far < 0 ? near : far;
  return origin + direction * static_cast<float>(t);
}

ShadowPoints ComputeShadowFocus(const math::Box& box, math::Vector3 light_direction,
                                const math::Matrix& view_projection) {
  // The distances are those of the box's sides from the origin, so a box that does not hold the origin still cuts at
  // the mirror image of its far sides.
  const std::array<ShadowClipPlane, 6> sides{{{{0, -1, 0}, std::fabs(box.min.y)},
                                              {{0, 1, 0}, std::fabs(box.max.y)},
                                              {{-1, 0, 0}, std::fabs(box.min.x)},
                                              {{1, 0, 0}, std::fabs(box.max.x)},
                                              {{0, 0, 1}, std::fabs(box.max.z)},
                                              {{0, 0, -1}, std::fabs(box.min.z)}}};
  ShadowFaces volume = ViewVolume(view_projection);
  for (const ShadowClipPlane& side : sides) volume = ClipPolyhedronByPlane(volume, side);

  ShadowPoints points;
  for (const ShadowFace& face : volume) points.insert(points.end(), face.begin(), face.end());
  // The count is taken first because the loop appends to the list it reads. A corner shared by
  // several faces stands here once for each of them.
  const size_t corners = points.size();
  for (size_t i = 0; i < corners; ++i)
    if (const auto exit = RayBoxExit(points[i], -light_direction, box)) points.push_back(*exit);
  return points;
}
