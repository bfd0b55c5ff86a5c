#pragma once

#include <optional>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

// The part of the scene that the shadow map has to cover: the view volume cut down to the box of the shadow receivers,
// and the points towards the light where whatever may cast into it leaves that box.

using ShadowPoints = std::vector<math::Vector3>;
/// A convex polygon.
using ShadowFace = ShadowPoints;
using ShadowFaces = std::vector<ShadowFace>;

/// A point lies outside when `dot(normal, point) - distance > 0`.
struct ShadowClipPlane {
  math::Vector3 normal;
  float distance = 0;
};

/// Whether a searched point equals a listed one, each coordinate within a thousandth of the listed one (at least
/// 0.001), so that the corners of neighbouring cuts meet.
bool ShadowPointsMatch(math::Vector3 searched, math::Vector3 listed);

/// Cuts off what lies outside the plane. `kept` gets the polygon that remains, and `cut` the points on the plane.
void ClipPolygonByPlane(const ShadowFace& face, const ShadowClipPlane& plane, ShadowFace& kept, ShadowPoints& cut);

/// Joins the cut edges, each of two points, into the polygon that closes the cut, when there are at least three of
/// them. A loop whose next edge cannot be found ends there.
void JoinEdgeLoop(ShadowFaces& faces, std::vector<ShadowPoints> edges);

/// Cuts a closed polyhedron and closes it again with the face of the cut.
ShadowFaces ClipPolyhedronByPlane(const ShadowFaces& faces, const ShadowClipPlane& plane);

/// Where a ray that starts in the box, or meets it, leaves it; nothing when it misses.
std::optional<math::Vector3> RayBoxExit(math::Vector3 origin, math::Vector3 direction, const math::Box& box);

/// The corners of the view volume of `view_projection` within the box, followed by where each of their rays towards
/// the light (against `light_direction`) leaves the box.
ShadowPoints ComputeShadowFocus(const math::Box& box, math::Vector3 light_direction,
                                const math::Matrix& view_projection);
