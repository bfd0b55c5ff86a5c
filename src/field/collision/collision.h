#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/printf.h>

#include "platform/gfx/lighting.h"
#include "platform/math/plane.h"
#include "platform/math/vector.h"
#include "platform/mesh/mesh.h"
#include "platform/result.h"

/// The precomputed shape of one face.
struct SCollisionFaceInfo {
  math::Vector3 normal;  ///< Unit length.
  /// Of each edge: horizontal, unit length and, for a face whose normal points up, into the face.
  std::array<math::Vector3, 3> perpendiculars;
};

/// A vertex on the outline of the ground. All zero for the others.
struct SCollisionPointInfo {
  /// Above 0 at a convex corner of the ground (1 at a right angle), below 0 where the outline juts into the ground,
  /// 0 where it runs straight on.
  float corner = 0;
  float arrivingAngle = 0;  ///< Of the arriving edge's perpendicular, radians in [0, 2 pi).
  float leavingAngle = 0;   ///< Of the leaving edge's perpendicular.
  math::Vector3 back;       ///< Horizontal and unit length: back along the arriving edge.
  math::Vector3 forward;    ///< Along the leaving edge.
  math::Vector3 arrivingPerpendicular;
  math::Vector3 leavingPerpendicular;
};

/// A triangle mesh that tells where bodies may stand and walk. Faces whose normal points above the horizontal are
/// ground; edges without a neighbouring face make the outline, which is a wall. Every array is worked out when it is
/// built, so that the searches only read them, except the visit marks and the best distance, which they use as scratch.
/// Made and destroyed only by `Collision_Load` and `Collision_Release`.
class Collision {
 public:
  Collision(const Collision&) = delete;
  Collision& operator=(const Collision&) = delete;

  uint32_t references = 1;
  std::string name;  ///< The path it was loaded from.
  std::vector<mesh::AttributeRange> attributes;
  std::vector<gfx::Material> materials;  ///< Only the diffuse colour is read.
  std::vector<uint32_t> indices;         ///< Three a face: corner k, and edge k from corner k to the next.
  std::vector<uint32_t> adjacency;       ///< Three a face: the face across edge k, or one beyond the faces.
  std::vector<math::Vector3> vertices;
  std::vector<math::Vector3> vertexNormals;
  /// One word serves eight faces: bit (f mod 8) marks face f, and bit (f mod 8) + 8 (k + 1) its edge k.
  std::vector<uint32_t> visitMarks;
  std::vector<math::Vector3> faceCentroids;
  std::vector<math::Vector3> faceBoxCentres;
  std::vector<float> faceRadii;  ///< Half the horizontal diagonal of the face's box.
  std::vector<SCollisionFaceInfo> faceInfos;
  std::vector<math::Plane> facePlanes;
  std::vector<SCollisionPointInfo> pointInfos;  ///< By vertex.
  std::vector<int32_t> faceAttributes;          ///< By face: the attribute id, 0 where no range covers it.
  float bestDistance = 0;

  int32_t FaceCount() const { return static_cast<int32_t>(indices.size() / 3); }
  bool IsFace(int32_t face) const { return face >= 0 && face < FaceCount(); }
  math::Vector3 Corner(int32_t face, int corner) const { return vertices[indices[3 * face + corner]]; }
  bool HasNeighbour(int32_t face, int edge) const { return adjacency[3 * face + edge] < indices.size() / 3; }
  /// Null for a face without a material.
  const gfx::Material* FaceMaterial(int32_t face) const;
  bool IsGround(int32_t face) const;

  /// Empties every array of the mesh; the name and the references stay.
  void ClearArrays();

  // The visit marks.
  void ClearMarks();
  bool IsMarked(int32_t face) const;
  void Mark(int32_t face);
  bool IsEdgeMarked(int32_t face, int edge) const;
  void MarkEdge(int32_t face, int edge);

 private:
  friend Collision* NewCollision();
  Collision() = default;
};

/// The live collisions, oldest first.
inline std::vector<Collision*> CollisionList;
/// The last one that loaded, until it is released.
inline Collision* CurrentCollision = nullptr;
/// The walk collision of the current map, or none.
inline Collision* WalkCollision = nullptr;

/// Loads an .x file and builds a collision of it, which becomes the current collision. On failure `*out` is null and
/// nothing is left behind.
platform::Result Collision_Load(Collision** out, std::string_view path);

/// Fills a collision from a mesh and its materials; a collision needs materials.
platform::Result SetCollisionFromMesh(Collision& collision, const mesh::Mesh& mesh,
                                      std::span<const gfx::Material> materials);
bool CreateFaceInfo(Collision& collision);
bool CreatePointInfo(Collision& collision);

/// Drops a reference, and destroys the collision with the last one; answers the references left. With no collision
/// it destroys them all and leaves no current and no walk collision.
uint32_t Collision_Release(Collision* collision);

/// Loads "<map>way" of the map folder as the walk collision, in place of the one before.
platform::Result Collision_LoadWay(std::string_view map_name);

/// A shared record with normal (0, 1, 0) and no perpendiculars for a face that the collision lacks.
const SCollisionFaceInfo& Collision_FaceInfo(const Collision* collision, int32_t face);
/// A shared zero vector for a face that the collision lacks.
const math::Vector3& Collision_FaceCentroid(const Collision* collision, int32_t face);

/// The walk collision when there is one, else the current collision.
Collision* DefaultCollision();

void WriteCollisionLine(std::string_view line);

/// Formats as printf does, at most 4095 bytes, and writes one log line. The collision's own lines read
/// "Collision: <operation>: <message>".
template <class... Arguments>
void Collision_Printf(std::string_view format, const Arguments&... arguments) {
  WriteCollisionLine(fmt::sprintf(format, arguments...));
}

/// A turn, as the collision counts angles.
inline constexpr float collision_turn = 6.2831854820251465f;
/// A horizontal vector's angle about the vertical axis, in [0, 2 pi).
float HorizontalAngle(math::Vector3 v);
