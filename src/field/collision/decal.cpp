/*
 * Drapes a picture over a collision by starting at the body's face and flooding across shared
 * edges until faces lie out of reach. One set of values, worked out at the start, turns world
 * points into texture coordinates and decides the colours. Both public forms share the search and
 * differ in how a face is cut up, coloured and rejected. The flood uses the collision's visit
 * marks, so another search that relies on those marks cannot be in progress on the same collision.
 */
#include "field/collision/decal.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "device/graphics/application.h"
#include "field/collision/queries.h"
#include "field/collision/search.h"
#include "platform/gfx/device.h"
#include "platform/gfx/vertices.h"
#include "platform/math/matrix.h"
#include "platform/math/plane.h"
#include "platform/math/ray.h"

namespace {

using math::Vector3;

/// Faces that look down more than 5 degrees past the vertical are not drawn by the plain form.
const float steepest_face = std::cos(1.6580628156661987f);

/// Six triangles round the centre point 6: corners 0, 2, 4 and the points 1, 3, 5 on the edges between them.
constexpr std::array<uint16_t, 18> fan_indices = {6, 0, 1, 6, 1, 2, 6, 2, 3, 6, 3, 4, 6, 4, 5, 6, 5, 0};

enum class Form { Soft, Plain };

/// What a decal is made from, worked out once for the call.
struct Decal {
  // The body is copied, so its face and position must be final before this runs. The radius and
  // both scales must not be 0, as they are divisors. The placement first moves the body to the
  // origin and then undoes the yaw, which puts the body at the middle of the picture.
  Decal(const Collision& collision, const SCollisionBody& body, float yaw, float lift, uint32_t color,
        math::Vector2 scale, int mode, Form form)
      : collision(collision),
        body(body),
        reach(body.radius * std::max(scale.x, scale.y) + 1),
        placement(math::Matrix::translation(-body.position) * math::Matrix::rotation_y(-yaw)),
        u_scale(1 / (2 * body.radius) / scale.x),
        v_scale(1 / (2 * body.radius) / scale.y),
        lift(lift),
        color(color),
        alpha(color >> 24),
        mode(mode),
        form(form) {}

  const Collision& collision;
  SCollisionBody body;
  float reach;
  math::Matrix placement;
  float u_scale, v_scale;
  float lift;
  uint32_t color;
  uint32_t alpha;
  int mode;
  Form form;

  math::Vector2 TexCoords(Vector3 point) const {
    const Vector3 local = transform_coord(point, placement);
    // With radius 2 and scale 1 the factor is 1 / 4, so local x from -2 to 2 becomes u from 0 to
    // 1. Local z runs against v: z = 2 gives v = 0.
    return {local.x * u_scale + 0.5f, 0.5f - local.z * v_scale};
  }

  bool Uniform() const { return form == Form::Soft ? mode > 2 : mode > 1; }
};

/// Whether some edge's span of u and of v both reach into the picture.
bool Overlaps(const std::array<math::Vector2, 3>& uv) {
  // The boxes of the three edges together fill the box of the whole triangle, so a face that
  // encloses the picture passes although no edge crosses it. A face whose box alone touches the
  // picture passes as well, and merely costs a draw.
  for (int k = 0; k < 3; ++k) {
    const math::Vector2 a = uv[k], b = uv[(k + 1) % 3];
    const bool u = std::max(a.x, b.x) >= 0 && std::min(a.x, b.x) <= 1;
    const bool v = std::max(a.y, b.y) >= 0 && std::min(a.y, b.y) <= 1;
    if (u && v) return true;
  }
  return false;
}

uint32_t Round(float value) { return static_cast<uint32_t>(std::lround(value)); }

/// The point of the face nearest the body, lifted: where the fan meets.
Vector3 FanCentre(const Decal& decal, int32_t face) {
  const Collision& c = decal.collision;
  const Vector3 b = decal.body.position;
  const Vector3 p[] = {c.Corner(face, 0), c.Corner(face, 1), c.Corner(face, 2)};
  const Vector3 n[] = {c.vertexNormals[c.indices[3 * face]], c.vertexNormals[c.indices[3 * face + 1]],
                       c.vertexNormals[c.indices[3 * face + 2]]};
  const Vector3 normal = c.faceInfos[face].normal;
  if (ContainsXZ(c, face, b)) {
    // The ray starts 1 above the body, so that a body standing exactly on the face still hits it.
    // A face higher above the body than that is missed and goes to the plane intersection below,
    // which lifts along the face normal instead of the blended vertex normals.
    if (const auto hit = math::intersect_triangle({b + Vector3{0, 1, 0}, {0, -1, 0}}, p[0], p[1], p[2])) {
      return barycentric(p[0], p[1], p[2], hit->u, hit->v) + barycentric(n[0], n[1], n[2], hit->u, hit->v) * decal.lift;
    }
    const Vector3 on_plane = math::intersect_line(c.facePlanes[face], b, b + Vector3{0, 1, 0}).value_or(b);
    return on_plane + normal * decal.lift;
  }
  const Vector3 centroid = c.faceCentroids[face];
  float best = 0;
  Vector3 centre;
  // With the body beside the face, the centre is sought on the three lines from the centroid to
  // the corners. The lifting normal is blended by the same t: the face normal at the centroid, the
  // vertex normal at the corner, so the centre joins a corner without a step.
  for (int k = 0; k < 3; ++k) {
    const Vector3 along = p[k] - centroid;
    const float length = dot(along, along);
    const float t = length > 0 ? std::clamp(dot(b - centroid, along) / length, 0.0f, 1.0f) : 0;
    const Vector3 x = centroid + along * t;
    const float distance = math::length_squared(x - b);
    if (k == 0 || distance <= best) {
      best = distance;
      centre = x + (normal + (n[k] - normal) * t) * decal.lift;
    }
  }
  return centre;
}

uint32_t FadedColor(const Decal& decal, Vector3 vertex) {
  const Vector3 centre = decal.mode > 0 ? decal.body.groundPoint : decal.body.position;
  // Compares squared distances: full alpha up to k = 2, about 1.41 times the reach, then falling
  // evenly to nothing at k = 3, about 1.73 times. With reach 10 and a distance of 15, k is 2.25
  // and the factor 0.75, so alpha 200 becomes 150.
  const float k = math::length_squared(vertex - centre) / (decal.reach * decal.reach);
  const float factor = k <= 2 ? 1 : k < 3 ? 3 - k : 0;
  return Round(factor * static_cast<float>(decal.alpha)) << 24 | (decal.color & 0xFFFFFF);
}

uint32_t SlopeColor(const Decal& decal, int32_t face) {
  const float s = std::max(0.0f, decal.collision.faceInfos[face].normal.y);
  uint32_t shaded = 0;
  // Alpha is scaled along with the colours. With normal.y = 0.5, 0xFF804020 becomes 0x80402010; a
  // face that looks down gets 0 throughout.
  for (const int shift : {24, 16, 8, 0}) shaded |= Round(static_cast<float>(decal.color >> shift & 0xFF) * s) << shift;
  return shaded;
}

void DrawSoftFace(const Decal& decal, int32_t face, gfx::Device& device) {
  const Collision& c = decal.collision;
  std::array<gfx::WorldVertex, 7> vertices;
  const Vector3 b = decal.body.position;
  for (int k = 0; k < 3; ++k) {
    const Vector3 from = c.Corner(face, k), to = c.Corner(face, (k + 1) % 3);
    const Vector3 n0 = c.vertexNormals[c.indices[3 * face + k]],
                  n1 = c.vertexNormals[c.indices[3 * face + (k + 1) % 3]];
    const float length = math::length_squared(to - from);
    // The edge point is the one nearest the body, which depends on the edge alone, so a neighbour
    // with the same vertices finds the same point and no gap opens. At t = 0 or 1 it falls on a
    // corner and one triangle of the fan has no area.
    const float t = length > 0 ? std::clamp(dot(b - from, to - from) / length, 0.0f, 1.0f) : 0;
    vertices[2 * k].position = from + n0 * decal.lift;
    vertices[2 * k + 1].position = from + (to - from) * t + (n0 + (n1 - n0) * t) * decal.lift;
  }
  vertices[6].position = FanCentre(decal, face);
  for (gfx::WorldVertex& vertex : vertices) {
    const math::Vector2 uv = decal.TexCoords(vertex.position);
    vertex.u = uv.x;
    vertex.v = uv.y;
    vertex.color = decal.Uniform() ? decal.alpha << 24 | (decal.color & 0xFFFFFF) : FadedColor(decal, vertex.position);
  }
  device.draw(gfx::Primitive::Triangles, gfx::VertexView(vertices), fan_indices);
}

void DrawPlainFace(const Decal& decal, int32_t face, gfx::Device& device) {
  const Collision& c = decal.collision;
  std::array<gfx::WorldVertex, 3> vertices;
  const uint32_t color = decal.Uniform() ? decal.alpha << 24 | (decal.color & 0xFFFFFF) : SlopeColor(decal, face);
  for (int k = 0; k < 3; ++k) {
    gfx::WorldVertex& vertex = vertices[k];
    vertex.position = c.Corner(face, k) + c.vertexNormals[c.indices[3 * face + k]] * decal.lift;
    const math::Vector2 uv = decal.TexCoords(vertex.position);
    vertex.u = uv.x;
    vertex.v = uv.y;
    vertex.color = color;
  }
  device.draw(gfx::Primitive::Triangles, gfx::VertexView(vertices));
}

bool IsDrawn(const Decal& decal, int32_t face) {
  const Collision& c = decal.collision;
  const gfx::Material* material = c.FaceMaterial(face);
  // A fully transparent material hides the face from the decal, but DrawFrom still spreads across
  // it.
  if (!material || material->diffuse.a == 0) return false;
  if (decal.form == Form::Plain && c.faceInfos[face].normal.y < steepest_face) return false;
  return Overlaps(
      {decal.TexCoords(c.Corner(face, 0)), decal.TexCoords(c.Corner(face, 1)), decal.TexCoords(c.Corner(face, 2))});
}

/// Draws the face and spreads over its neighbours, as far as the decal reaches.
void DrawFrom(const Decal& decal, Collision& collision, int32_t face, gfx::Device* device) {
  if (collision.IsMarked(face)) return;
  // Marked before the distance test and the recursion: without this, two neighbours would call
  // each other without end.
  collision.Mark(face);
  const float reach = collision.faceRadii[face] + decal.reach;
  // The test takes circles round the face's box and the body, seen from above. A face that fails
  // it also stops the spread in its direction.
  if (HorizontalDistanceSquared(collision.faceBoxCentres[face], decal.body.position) > reach * reach) return;
  // Without a device the spread still runs but draws nothing, and the caller gets the body's face
  // as usual.
  if (device && IsDrawn(decal, face)) {
    decal.form == Form::Soft ? DrawSoftFace(decal, face, *device) : DrawPlainFace(decal, face, *device);
  }
  for (int edge = 0; edge < 3; ++edge) {
    if (collision.HasNeighbour(face, edge))
      DrawFrom(decal, collision, static_cast<int32_t>(collision.adjacency[3 * face + edge]), device);
  }
}

int32_t DrawDecal(Collision* collision, SCollisionBody& body, float yaw, float lift, uint32_t color,
                  math::Vector2 scale, int mode, Form form) {
  if (!collision) collision = DefaultCollision();
  if (!collision || collision->indices.empty()) return -1;
  // A body without a valid face is given the ground face under or over it and is moved to that
  // face's centroid. The caller sees both changes; when no face is found, the body stays
  // untouched.
  if (!collision->IsFace(body.face)) {
    const int32_t face = Collision_GroundFaceAt(collision, body.position);
    if (face < 0) return -1;
    body.face = face;
    body.position = collision->faceCentroids[face];
  }
  const Decal decal(*collision, body, yaw, lift, color, scale, mode, form);
  // Marks left by an earlier search would make DrawFrom skip faces, or stop at the first one.
  collision->ClearMarks();
  DrawFrom(decal, *collision, body.face, D3D_Device());
  return body.face;
}

}  // namespace

int32_t Collision_DrawSoftDecal(Collision* collision, SCollisionBody& body, float yaw, float lift, uint32_t color,
                                math::Vector2 scale, int mode) {
  return DrawDecal(collision, body, yaw, lift, color, scale, mode, Form::Soft);
}

int32_t Collision_DrawDecal(Collision* collision, SCollisionBody& body, float yaw, float lift, uint32_t color,
                            math::Vector2 scale, int mode) {
  return DrawDecal(collision, body, yaw, lift, color, scale, mode, Form::Plain);
}
