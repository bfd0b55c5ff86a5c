/*
 * Turns a mesh into the tables that collision moves read: planes, centres and radii of faces, and
 * records of the corners along the outline, which is made of the edges without a neighbour.
 * SetCollisionFromMesh copies the mesh data first, then CreateFaceInfo derives the faces, and
 * CreatePointInfo walks the outlines with the edge perpendiculars found there, so the order is
 * fixed. NextOutlineEdge finds each step of a walk, and also serves moves that look for the next
 * wall.
 */
#include <algorithm>

#include "field/collision/collision.h"
#include "field/collision/outline.h"
#include "platform/math/bounds.h"
#include "platform/mesh/adjacency.h"
#include "platform/mesh/normals.h"

namespace {

using math::Vector3;
using platform::Result;

constexpr float third = 0.33333334f;

Result Fail(std::string_view operation, std::string_view message) {
  Collision_Printf("Collision: %s: %s", operation, message);
  return Result::Fail;
}

/// The vertex normals, smoothed across the faces that the adjacency joins.
Result VertexNormals(const mesh::Mesh& source, const mesh::Adjacency& adjacency, std::vector<Vector3>& normals) {
  // The normals are computed on a copy whose layout has room for them, which leaves the source
  // mesh as it was.
  mesh::Mesh copy = source.clone(source.layout().with(gfx::Attribute::Normal));
  if (const Result result = mesh::compute_normals(copy, adjacency); failed(result)) return result;
  const auto computed = copy.read<gfx::Attribute::Normal>();
  normals.assign(copy.vertex_count(), {});
  for (size_t vertex = 0; vertex < normals.size(); ++vertex) normals[vertex] = computed[vertex];
  return Result::Ok;
}

// Faces that no range covers, or whose range has the id 0xFFFFFFFF, keep attribute 0. A range that
// runs past the last face is cut short.
void FaceAttributes(Collision& collision) {
  collision.faceAttributes.assign(collision.FaceCount(), 0);
  for (const mesh::AttributeRange& range : collision.attributes) {
    if (range.id == 0xFFFFFFFF) continue;
    const size_t end = std::min<size_t>(size_t{range.first_face} + range.face_count, collision.faceAttributes.size());
    for (size_t face = range.first_face; face < end; ++face)
      collision.faceAttributes[face] = static_cast<int32_t>(range.id);
  }
}

/// The corner of an edge that is not `vertex`.
uint32_t OtherEnd(const Collision& collision, SCollisionEdge edge, uint32_t vertex) {
  const uint32_t from = collision.indices[3 * edge.face + edge.edge];
  // Edge k runs from corner k to corner (k + 1) % 3, so edge 2 joins corners 2 and 0.
  const uint32_t to = collision.indices[3 * edge.face + (edge.edge + 1) % 3];
  return from == vertex ? to : from;
}

const Vector3& Perpendicular(const Collision& collision, SCollisionEdge edge) {
  return collision.faceInfos[edge.face].perpendiculars[edge.edge];
}

/// A corner's value, and where the outline turns back on itself, how much it does.
float CornerValue(const Vector3& leaving, const Vector3& back, const Vector3& arriving_perpendicular) {
  const float value = dot(leaving, back);
  const float turn = dot(arriving_perpendicular, leaving);
  return value == 0 && turn < 0 ? turn : value;
}

/// Follows the outline from an edge until it comes back or runs out, filling the point records on the way.
void WalkOutline(Collision& collision, SCollisionEdge start) {
  auto& points = collision.pointInfos;
  collision.MarkEdge(start.face, start.edge);
  const uint32_t first = collision.indices[3 * start.face + start.edge];
  uint32_t cur = collision.indices[3 * start.face + (start.edge + 1) % 3];
  SCollisionEdge arriving = start;

  // Only the leaving half of the first corner is known yet; its arriving half waits until the walk
  // has reached the last edge.
  SCollisionPointInfo& first_point = points[first];
  first_point.leavingPerpendicular = Perpendicular(collision, start);
  first_point.leavingAngle = HorizontalAngle(first_point.leavingPerpendicular);
  first_point.forward = Horizontal(collision.vertices[cur] - collision.vertices[first]);

  uint32_t prev = first;
  std::optional<SCollisionEdge> found = NextOutlineEdge(collision, arriving, cur);
  for (; found; found = NextOutlineEdge(collision, arriving, cur)) {
    // On a closed outline this is the starting edge met again. Leaving here keeps `found` set,
    // which is how the check below tells it from an outline that ran out.
    if (collision.IsEdgeMarked(found->face, found->edge)) break;
    collision.MarkEdge(found->face, found->edge);
    const uint32_t next = OtherEnd(collision, *found, cur);
    SCollisionPointInfo& point = points[cur];
    // The edge that arrives here is the one that left the previous corner, so its values are
    // copied from that record, which is already filled.
    point.arrivingAngle = points[prev].leavingAngle;
    point.arrivingPerpendicular = points[prev].leavingPerpendicular;
    point.leavingPerpendicular = Perpendicular(collision, *found);
    point.leavingAngle = HorizontalAngle(point.leavingPerpendicular);
    point.back = Horizontal(-points[prev].forward);
    point.forward = Horizontal(collision.vertices[next] - collision.vertices[cur]);
    point.corner = CornerValue(point.leavingPerpendicular, point.back, Perpendicular(collision, arriving));
    prev = cur;
    cur = next;
    arriving = *found;
  }
  if (cur != first)
    Collision_Printf("Collision: %s: %s", "CreatePointInfo", "warning: The outline is not going around.");
  if (!found) Collision_Printf("Collision: %s: %s", "CreatePointInfo", "warning: The outline has run out.");

  // After a full round `prev` is the last corner before the first, so this closes the ring. For a
  // lone triangle ABC walked from edge AB, it is C.
  first_point.arrivingAngle = points[prev].leavingAngle;
  first_point.arrivingPerpendicular = points[prev].leavingPerpendicular;
  first_point.back = Horizontal(-points[prev].forward);
  first_point.corner =
      CornerValue(first_point.leavingPerpendicular, first_point.back, Perpendicular(collision, arriving));
}

}  // namespace

Vector3 Horizontal(Vector3 v) { return normalize(Vector3{v.x, 0, v.z}); }

Result SetCollisionFromMesh(Collision& collision, const mesh::Mesh& mesh, std::span<const gfx::Material> materials) {
  collision.ClearArrays();

  const auto table = mesh.attribute_table();
  collision.attributes.assign(table.begin(), table.end());
  if (mesh.face_count() == 0 || mesh.vertex_count() == 0) return Fail("SetCollisionFromMesh", "invalid mesh-data.");
  collision.materials.assign(materials.begin(), materials.end());
  collision.indices.assign(mesh.indices().begin(), mesh.indices().end());
  collision.adjacency = mesh::generate_adjacency(mesh);
  // One mark for each face, in place before CreatePointInfo clears and sets marks.
  collision.visitMarks.assign(mesh.face_count(), 0);

  const auto positions = mesh.read<gfx::Attribute::Position>();
  if (positions.empty()) return Fail("SetCollisionFromMesh", platform::result_name(Result::Fail));
  collision.vertices.resize(mesh.vertex_count());
  for (size_t vertex = 0; vertex < collision.vertices.size(); ++vertex) collision.vertices[vertex] = positions[vertex];
  if (const Result result = VertexNormals(mesh, collision.adjacency, collision.vertexNormals); failed(result)) {
    Collision_Printf("Collision: %s: %s", "SetCollisionFromMesh", platform::result_name(result));
    return result;
  }
  // Faces come first because the outline walk reads their perpendiculars. A failure at this point
  // leaves the arrays that are already filled in place.
  if (!CreateFaceInfo(collision) || !CreatePointInfo(collision)) return Result::Fail;
  return Result::Ok;
}

bool CreateFaceInfo(Collision& collision) {
  // An empty material list fails the whole build, even for a mesh with good geometry.
  if (collision.indices.empty() || collision.vertices.empty() || collision.materials.empty()) {
    Fail("CreateFaceInfo", "error.");
    return false;
  }
  FaceAttributes(collision);
  const int32_t faces = collision.FaceCount();
  collision.faceCentroids.resize(faces);
  collision.faceBoxCentres.resize(faces);
  collision.faceRadii.resize(faces);
  collision.faceInfos.resize(faces);
  collision.facePlanes.resize(faces);
  for (int32_t face = 0; face < faces; ++face) {
    const Vector3 p[] = {collision.Corner(face, 0), collision.Corner(face, 1), collision.Corner(face, 2)};
    collision.faceCentroids[face] = (p[0] + p[1] + p[2]) * third;
    const Vector3 low = minimize(minimize(p[0], p[1]), p[2]), high = maximize(maximize(p[0], p[1]), p[2]);
    collision.faceBoxCentres[face] = (low + high) * 0.5f;
    // Half the diagonal of the box seen from above, without height: a box of 6 by 8 gives 5. The
    // floods of a move add this to their search radius, so a smaller value would make them skip
    // faces within reach.
    collision.faceRadii[face] =
        0.5f * std::sqrt((high.x - low.x) * (high.x - low.x) + (high.z - low.z) * (high.z - low.z));

    SCollisionFaceInfo& info = collision.faceInfos[face];
    Vector3 edges[3];
    // Each edge points backwards, from the next corner to this one. The normal is the same as with
    // forward edges, because both factors of the cross product change sign.
    for (int k = 0; k < 3; ++k) edges[k] = normalize(p[k] - p[(k + 1) % 3]);
    info.normal = normalize(cross(edges[0], edges[1]));
    // For a face whose normal points up, these point into it. With corners (0,0,0), (1,0,0) and
    // (1,0,-1), edge 0 is (-1,0,0) and its perpendicular (0,0,-1), towards the third corner.
    for (int k = 0; k < 3; ++k) info.perpendiculars[k] = normalize(Vector3{-edges[k].z, 0, edges[k].x});
    collision.facePlanes[face] = math::Plane::from_points(p[0], p[1], p[2]);
  }
  return true;
}

bool CreatePointInfo(Collision& collision) {
  const size_t faces = collision.indices.size() / 3;
  if (collision.vertices.empty() || collision.indices.empty() || collision.adjacency.size() != 3 * faces ||
      collision.faceInfos.size() != faces) {
    Fail("CreatePointInfo", "error.");
    return false;
  }
  // Vertices that no outline touches keep this default record.
  collision.pointInfos.assign(collision.vertices.size(), {});
  collision.ClearMarks();
  for (int32_t face = 0; face < collision.FaceCount(); ++face) {
    for (int edge = 0; edge < 3; ++edge) {
      // Each unmarked open edge starts a walk that marks what it passes, so a hole in the ground
      // gets a walk of its own and no outline is begun twice.
      if (!collision.HasNeighbour(face, edge) && !collision.IsEdgeMarked(face, edge))
        WalkOutline(collision, {face, edge});
    }
  }
  return true;
}

// Turns round the vertex from face to face, across the edges they share, until it meets an edge
// without a neighbour. Empty when there is no such edge or the adjacency does not lead on.
std::optional<SCollisionEdge> NextOutlineEdge(const Collision& collision, SCollisionEdge from, uint32_t vertex) {
  // A mesh that is not a surface could turn round a vertex for ever; no real turn passes more edges than there are.
  const size_t max_steps = collision.indices.size();
  int32_t start = -1;
  int32_t a = from.face;
  int b = from.edge;
  for (size_t step = 0; step <= max_steps; ++step) {
    bool moved = false;
    for (int i = 0; i < 3 && !moved; ++i) {
      // Skips the edge it came in by, which would lead straight back.
      if (i == b) continue;
      // Back at the first face after a full circle, so the vertex has no other open edge.
      if (a == start) return std::nullopt;
      const uint32_t from_corner = collision.indices[3 * a + i], to_corner = collision.indices[3 * a + (i + 1) % 3];
      if (from_corner != vertex && to_corner != vertex) continue;
      if (!collision.HasNeighbour(a, i)) return SCollisionEdge{a, i};
      const auto e = static_cast<int32_t>(collision.adjacency[3 * a + i]);
      int j = 0;
      while (j < 3 && collision.adjacency[3 * e + j] != static_cast<uint32_t>(a)) ++j;
      // The neighbour does not name this face in return, so there is no edge to go on from.
      if (j == 3) return std::nullopt;
      if (start < 0) start = a;
      a = e;
      b = j;
      moved = true;
    }
    if (!moved) return std::nullopt;
  }
  return std::nullopt;
}
