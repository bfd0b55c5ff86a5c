#include "field/collision/body.h"

#include <cmath>
#include <limits>
#include <optional>

#include "device/graphics/geometry/headings.h"
#include "field/collision/outline.h"
#include "field/collision/queries.h"
#include "field/collision/search.h"
#include "platform/image/argb.h"
#include "platform/math/convert.h"
#include "platform/math/plane.h"

namespace {

using math::Vector3;

constexpr float largest = std::numeric_limits<float>::max();
/// A body at least this far below the ground under it moves freely.
constexpr float free_depth = 0.1f;
/// How far past a convex corner of two walls the body is pushed along the outline.
constexpr float corner_push = 0.17f;
/// Corners of the ground flatter than this do not stop a slide.
constexpr float min_corner = 0.001f;
constexpr float step_share = 0.9f;
constexpr Vector3 up{0, 1, 0};

/// Where the plane of a face meets the vertical line through the point.
std::optional<Vector3> OnPlane(const Collision& collision, int32_t face, Vector3 point) {
  return math::intersect_line(collision.facePlanes[face], point, point + up);
}

/// A body on its way: a copy to work on, and what follows from where it is going. Its floods spread from a face over
/// the neighbours within reach of the destination.
class Move {
 public:
  Move(Collision& collision, const SCollisionBody& body) : collision(collision), working(body) {}

  Collision& collision;
  SCollisionBody working;
  float r2 = 0;
  Vector3 destination;
  Vector3 direction;
  float search_radius = 0;

  void SetUp(Vector3 to) {
    r2 = working.radius * working.radius;
    destination = to;
    direction = normalize(to - working.position);
    const Vector3 d = to - working.position;
    search_radius = std::sqrt(d.x * d.x + d.z * d.z) + working.radius + 1;
  }

  /// Before each flood.
  void Reset() {
    collision.ClearMarks();
    collision.bestDistance = largest;
  }

  std::optional<int32_t> GroundContaining(int32_t face, Vector3 point) {
    if (!Visit(face)) return std::nullopt;
    std::optional<int32_t> candidate;
    if (collision.IsGround(face) && ContainsXZ(collision, face, point)) {
      if (const auto hit = OnPlane(collision, face, point);
          hit && math::length_squared(point - *hit) < collision.bestDistance) {
        collision.bestDistance = math::length_squared(point - *hit);
        candidate = face;
      }
    }
    for (int edge = 0; edge < 3; ++edge) {
      if (!collision.HasNeighbour(face, edge)) continue;
      if (const auto found = GroundContaining(Neighbour(face, edge), point)) candidate = found;
    }
    return candidate;
  }

  /// Also writes the point on the plane of the best face so far.
  std::optional<int32_t> GroundNearest(int32_t face, Vector3 point, Vector3& on_ground) {
    if (!Visit(face)) return std::nullopt;
    std::optional<int32_t> candidate;
    if (collision.IsGround(face)) {
      if (const auto hit = OnPlane(collision, face, point);
          hit && math::length_squared(point - *hit) < collision.bestDistance) {
        collision.bestDistance = math::length_squared(point - *hit);
        candidate = face;
        on_ground = *hit;
      }
    }
    for (int edge = 0; edge < 3; ++edge) {
      if (!collision.HasNeighbour(face, edge)) continue;
      if (const auto found = GroundNearest(Neighbour(face, edge), point, on_ground)) candidate = found;
    }
    return candidate;
  }

  std::optional<SCollisionEdge> WallCrossed(int32_t face) {
    if (!Visit(face)) return std::nullopt;
    const Vector3 along = normalize(destination - working.position);
    const Vector3 heading = Horizontal(along);
    const Vector3 start = working.position - along * working.radius;
    std::optional<SCollisionEdge> result;
    for (int edge = 0; edge < 3; ++edge) {
      if (collision.IsEdgeMarked(face, edge)) continue;
      collision.MarkEdge(face, edge);
      if (collision.HasNeighbour(face, edge)) {
        if (const auto found = WallCrossed(Neighbour(face, edge))) result = found;
        continue;
      }
      const Vector3 inward = collision.faceInfos[face].perpendiculars[edge] * working.radius;
      if (dot(collision.faceInfos[face].perpendiculars[edge], heading) >= 0) continue;
      const Vector3 from = collision.Corner(face, edge), to = collision.Corner(face, (edge + 1) % 3);
      const ClosestPoints closest =
          ClosestPointsOfLines(Flat(start), Flat(destination), Flat(from + inward), Flat(to + inward));
      if (!InUnitRange(closest.s) || !InUnitRange(closest.t)) continue;
      const float height_gap = start.y + closest.s * (destination.y - start.y) - from.y - closest.t * (to.y - from.y);
      const float gap = height_gap * height_gap + HorizontalDistanceSquared(closest.on_a, closest.on_b);
      const float reach = working.radius / collision.faceInfos[face].normal.y;
      if (reach * reach >= gap && gap < collision.bestDistance) {
        collision.bestDistance = gap;
        result = SCollisionEdge{face, edge};
      }
    }
    return result;
  }

  /// The edge whose first corner is the corner hit.
  std::optional<SCollisionEdge> CornerHit(int32_t face) {
    if (!Visit(face)) return std::nullopt;
    std::optional<SCollisionEdge> result;
    for (int edge = 0; edge < 3; ++edge) {
      if (collision.IsEdgeMarked(face, edge)) continue;
      collision.MarkEdge(face, edge);
      const uint32_t vertex = collision.indices[3 * face + edge];
      if (collision.pointInfos[vertex].corner < 0) TestCorner(face, edge, collision.vertices[vertex], result);
      if (collision.HasNeighbour(face, edge)) {
        if (const auto found = CornerHit(Neighbour(face, edge))) result = found;
      }
    }
    return result;
  }

 private:
  int32_t Neighbour(int32_t face, int edge) const { return static_cast<int32_t>(collision.adjacency[3 * face + edge]); }

  bool Visit(int32_t face) {
    if (collision.IsMarked(face)) return false;
    collision.Mark(face);
    const float reach = collision.faceRadii[face] + search_radius;
    return HorizontalDistanceSquared(collision.faceBoxCentres[face], destination) <= reach * reach;
  }

  void TestCorner(int32_t face, int edge, Vector3 corner, std::optional<SCollisionEdge>& result) {
    const Vector3 along = destination - working.position;
    const float length = along.x * along.x + along.z * along.z;
    const float t =
        length > 0
            ? std::clamp(
                  ((corner.x - working.position.x) * along.x + (corner.z - working.position.z) * along.z) / length,
                  0.0f, 1.0f)
            : 0;
    Vector3 nearest = working.position + along * t;
    if (HorizontalDistanceSquared(nearest, corner) >= r2) return;
    nearest.y = working.position.y + t * (destination.y - working.position.y);
    const float distance = math::length_squared(nearest - corner);
    if (distance < collision.bestDistance) {
      collision.bestDistance = distance;
      result = SCollisionEdge{face, edge};
    }
  }
};

bool IsPureRed(const gfx::Material* material) {
  if (!material) return false;
  const auto& diffuse = material->diffuse;
  return argb::channel_byte(diffuse.r) == 255 && argb::channel_byte(diffuse.g) == 0 &&
         argb::channel_byte(diffuse.b) == 0;
}

/// Whether the move may go straight to its destination: the body is under the ground, above it, or over a red part.
/// A body over nothing at all is not free.
bool TestFreeMove(Move& move) {
  Collision& c = move.collision;
  SCollisionBody& w = move.working;
  int32_t face = Collision_GroundFaceAt(&c, w.position);
  Vector3 ground;
  if (face >= 0) {
    ground = OnPlane(c, face, w.position).value_or(w.position);
  } else {
    face = Collision_NearestStandPoint(&c, w.position, w.radius, w.height, ground);
    if (face < 0) return false;
  }
  w.face = face;
  w.groundPoint = ground;
  return ground.y >= w.position.y + free_depth || ground.y < move.destination.y || IsPureRed(c.FaceMaterial(face));
}

/// Where a slide along a wall stops at the next wall, when the two meet at a convex corner that the slide reaches.
std::optional<Vector3> StopAtCorner(Move& move, SCollisionEdge wall, Vector3 a, Vector3 b, float t) {
  const Collision& c = move.collision;
  for (int j = 0; j < 2; ++j) {
    const uint32_t vertex = c.indices[3 * wall.face + (wall.edge + j) % 3];
    const auto next = NextOutlineEdge(c, wall, vertex);
    if (!next) continue;
    const SCollisionPointInfo& point = c.pointInfos[vertex];
    if (point.corner <= min_corner) continue;
    const uint32_t from = c.indices[3 * next->face + next->edge], to = c.indices[3 * next->face + (next->edge + 1) % 3];
    const Vector3 far_end = c.vertices[from == vertex ? to : from];
    const Vector3 inward = c.faceInfos[next->face].perpendiculars[next->edge] * move.working.radius;
    const ClosestPoints closest =
        ClosestPointsOfLines(Flat(a), Flat(b), Flat(c.vertices[vertex] + inward), Flat(far_end + inward));
    if (j == 0 ? t >= closest.s : closest.s >= t) continue;
    Vector3 stop{(closest.on_a.x + closest.on_b.x) * 0.5f, a.y + closest.s * (b.y - a.y),
                 (closest.on_a.z + closest.on_b.z) * 0.5f};
    if (dot(point.back, move.direction) >= 0) {
      stop += point.back * corner_push;
    } else if (dot(point.forward, move.direction) >= 0) {
      stop += point.forward * corner_push;
    }
    return stop;
  }
  return std::nullopt;
}

/// Sets the body down on the ground nearest to the point, from its face.
int32_t SettleAt(Move& move, Vector3 point) {
  move.SetUp(point);
  move.Reset();
  const int32_t face = move.GroundNearest(move.working.face, point, point).value_or(-1);
  move.working.face = face;
  move.working.position = move.working.groundPoint = point;
  return face;
}

/// Slides the destination along the wall, stopping at a corner; answers the face to finish from.
int32_t SlideAlongWall(Move& move, SCollisionBody& body, SCollisionEdge wall) {
  Collision& c = move.collision;
  SCollisionBody& w = move.working;
  w.wallFace = wall.face;
  w.wallEdge = wall.edge;
  const Vector3 inward = c.faceInfos[wall.face].perpendiculars[wall.edge] * w.radius;
  const Vector3 a = c.Corner(wall.face, wall.edge) + inward, b = c.Corner(wall.face, (wall.edge + 1) % 3) + inward;
  const Vector3 d = move.destination;
  const float t =
      ((d.x - a.x) * (b.x - a.x) + (d.z - a.z) * (b.z - a.z)) / ((b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z));
  const Vector3 slid = a + (b - a) * t;
  w.face = wall.face;
  w.position = slid;
  body = w;
  return SettleAt(move, StopAtCorner(move, wall, a, b, t).value_or(slid));
}

/// Keeps the body a radius from a corner that juts into the ground, sliding on along the edge beside it once it is past
/// the corner's arc; answers the face to finish from.
int32_t RoundCorner(Move& move, SCollisionBody& body, SCollisionEdge hit) {
  const Collision& c = move.collision;
  SCollisionBody& w = move.working;
  const uint32_t vertex = c.indices[3 * hit.face + hit.edge];
  const Vector3 corner = c.vertices[vertex];
  const SCollisionPointInfo& point = c.pointInfos[vertex];
  const Vector3 d = move.destination;
  const ArcPosition arc =
      ClampAngleToArc(HorizontalAngle(normalize(d - corner)), point.arrivingAngle, point.leavingAngle);
  const auto clamped = static_cast<float>(arc.clamped);
  const Vector3 around = corner + Vector3{std::cos(clamped), 0, std::sin(clamped)} * w.radius;
  w.face = hit.face;
  w.position = around;
  body = w;

  Vector3 target = around;
  const auto slide = [&](Vector3 perpendicular, Vector3 along) {
    const Vector3 line = corner + perpendicular * w.radius;
    const Vector3 ahead = around + along * std::sqrt(HorizontalDistanceSquared(around, d));
    const float length = along.x * along.x + along.z * along.z;
    const float s = length > 0 ? ((ahead.x - line.x) * along.x + (ahead.z - line.z) * along.z) / length : 0;
    target = line + along * s;
  };
  if (arc.ratio < 0 && dot(point.back, move.direction) >= 0) {
    slide(point.arrivingPerpendicular, point.back);
  } else if (arc.ratio > 1 && dot(point.forward, move.direction) >= 0) {
    slide(point.leavingPerpendicular, point.forward);
  }
  return SettleAt(move, target);
}

/// Puts the body onto the ground under its destination, starting from a face.
int32_t Finish(Move& move, SCollisionBody& body, int32_t face) {
  SCollisionBody& w = move.working;
  if (face < 0) return body.face;
  move.Reset();
  std::optional<int32_t> ground;
  Vector3 point;
  if (const auto containing = move.GroundContaining(face, move.destination)) {
    w.face = *containing;
    if (const auto hit = OnPlane(move.collision, w.face, move.destination); hit && move.collision.IsGround(w.face)) {
      ground = w.face;
      point = *hit;
    }
  } else {
    move.Reset();
    ground = move.GroundNearest(w.face, move.destination, point);
  }
  // Over no ground at all, the body stays where it is and has no face.
  w.face = ground.value_or(-1);
  if (ground) w.position = w.groundPoint = point;
  body = w;
  return w.face;
}

}  // namespace

int32_t Collision_MoveBody(Collision* collision, SCollisionBody& body, Vector3 displacement) {
  if (!collision) collision = CurrentCollision;
  if (!collision || collision->indices.empty()) return -1;
  Move move(*collision, body);
  SCollisionBody& w = move.working;
  w.flags &= ~SCollisionBody::cleared_flags;
  w.wallFace = w.wallEdge = -1;
  if (!collision->IsFace(w.face)) {
    w.face = Collision_GroundFaceAt(collision, w.position);
    if (w.face < 0) return -1;
    w.position = collision->faceCentroids[w.face];
  }
  move.SetUp(w.position + displacement);

  w.flags &= ~SCollisionBody::free_move_flag;
  if ((body.flags & SCollisionBody::free_move_flag) && TestFreeMove(move)) {
    w.flags |= SCollisionBody::free_move_flag;
    w.position = move.destination;
    body = w;
    return w.face;
  }

  move.Reset();
  if (const auto wall = move.WallCrossed(w.face)) return Finish(move, body, SlideAlongWall(move, body, *wall));
  move.Reset();
  if (const auto corner = move.CornerHit(w.face)) return Finish(move, body, RoundCorner(move, body, *corner));
  return Finish(move, body, w.face);
}

int32_t Collision_MoveBodyStepped(Collision* collision, SCollisionBody& body, Vector3 displacement) {
  if (!collision) collision = CurrentCollision;
  const float length = math::length(displacement);
  const float step = step_share * body.radius;
  // Without a radius there are no steps, and the move is made at once.
  if (step > 0 && length > step) {
    const Vector3 direction = normalize(displacement);
    const float rest = std::fmod(length, step);
    const auto steps = math::saturate<int64_t>((length - rest) / step);
    for (int64_t i = 0; i < steps; ++i) Collision_MoveBody(collision, body, direction * step);
    displacement = direction * rest;
  }
  return Collision_MoveBody(collision, body, displacement);
}

namespace {

/// Puts a copy of the body, first at `from`, at the point on the face, or at its centre, and lets it settle there.
int32_t PlaceOn(Collision& collision, SCollisionBody& body, int32_t face, Vector3 from, Vector3 point) {
  Move move(collision, body);
  move.working.position = from;
  move.working.face = face;
  move.SetUp(point);
  move.Reset();
  if (const auto ground = move.GroundContaining(face, point)) {
    move.working.position = point;
    move.working.face = *ground;
  } else {
    move.working.position = collision.faceCentroids[face];
  }
  SCollisionBody placed = move.working;
  if (Collision_MoveBody(&collision, placed, {}) < 0) return -1;
  body = placed;
  return placed.face;
}

}  // namespace

int32_t Collision_PlaceBody(Collision* collision, SCollisionBody& body, Vector3 point) {
  if (!collision) collision = CurrentCollision;
  if (!collision) return -1;
  const int32_t face = Collision_GroundFaceAt(collision, point);
  return face < 0 ? -1 : PlaceOn(*collision, body, face, point, point);
}

int32_t Collision_PlaceBodyNearest(Collision* collision, SCollisionBody& body, Vector3 point) {
  if (!collision) collision = CurrentCollision;
  if (!collision) return -1;
  Vector3 stand;
  const int32_t face = Collision_NearestStandPoint(collision, point, body.radius, body.height, stand);
  // The search for the ground round the stand point reaches as far as from the point that was asked for.
  return face < 0 ? -1 : PlaceOn(*collision, body, face, point, stand);
}
