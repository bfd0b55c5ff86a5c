/*
 * Manages the life of collisions: a new one enters the global list at once, is filled from a mesh
 * file, and leaves through one shared path that also repairs the current and walk pointers.
 * Loading makes the newcomer current; loading a map's walk mesh replaces the walk collision too.
 * The face lookups take a null collision to mean the default one and fall back to shared
 * constants. The visit marks are scratch bits that a search has to clear before it starts.
 */
#include "field/collision/collision.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "platform/mesh/loader/load_model.h"
#include "platform/text/sjis.h"

namespace {

constexpr size_t max_message_length = 4095;
/// cos(pi / 2) in single precision: faces whose normal points this little below the horizontal are ground too.
const float ground_limit = std::cos(1.5707963705062866f);

constexpr uint32_t FaceBit(int32_t face) { return 1u << (face % 8); }
// The low byte of a word holds face bits, and each of the three bytes above it serves one edge.
// Face 10, edge 1 is in word 10 / 8 = 1 at bit 2 + 8 * 2 = 18.
constexpr uint32_t EdgeBit(int32_t face, int edge) { return 1u << (face % 8 + 8 * (edge + 1)); }

void Destroy(Collision* collision) {
  // Comes off the list first, so that back() below cannot return the collision about to be
  // deleted. A destroyed current collision hands over to the youngest one left.
  std::erase(CollisionList, collision);
  if (WalkCollision == collision) WalkCollision = nullptr;
  if (CurrentCollision == collision) CurrentCollision = CollisionList.empty() ? nullptr : CollisionList.back();
  delete collision;
}

void LogResult(std::string_view operation, platform::Result result) {
  Collision_Printf("Collision: %s: %s", operation, platform::result_name(result));
}

/// What is still loaded when the program ends goes with it.
struct ReleaseAtExit {
  ~ReleaseAtExit() { Collision_Release(nullptr); }
} release_at_exit;

}  // namespace

Collision* NewCollision() { return CollisionList.emplace_back(new Collision); }

const gfx::Material* Collision::FaceMaterial(int32_t face) const {
  const int32_t attribute = faceAttributes[face];
  return attribute >= 0 && static_cast<size_t>(attribute) < materials.size() ? &materials[attribute] : nullptr;
}

// A vertical face with y exactly 0 passes too, because the limit is about -4e-8.
bool Collision::IsGround(int32_t face) const { return faceInfos[face].normal.y > ground_limit; }

void Collision::ClearArrays() {
  attributes.clear();
  materials.clear();
  indices.clear();
  adjacency.clear();
  vertices.clear();
  vertexNormals.clear();
  visitMarks.clear();
  faceCentroids.clear();
  faceBoxCentres.clear();
  faceRadii.clear();
  faceInfos.clear();
  facePlanes.clear();
  pointInfos.clear();
  faceAttributes.clear();
  bestDistance = 0;
}

void Collision::ClearMarks() { std::ranges::fill(visitMarks, 0); }
bool Collision::IsMarked(int32_t face) const { return visitMarks[face / 8] & FaceBit(face); }
void Collision::Mark(int32_t face) { visitMarks[face / 8] |= FaceBit(face); }
bool Collision::IsEdgeMarked(int32_t face, int edge) const { return visitMarks[face / 8] & EdgeBit(face, edge); }
void Collision::MarkEdge(int32_t face, int edge) { visitMarks[face / 8] |= EdgeBit(face, edge); }

platform::Result Collision_Load(Collision** out, std::string_view path) {
  using platform::Result;
  if (out) *out = nullptr;
  Collision* collision = nullptr;
  try {
    collision = NewCollision();
  } catch (const std::bad_alloc&) {
    Collision_Printf("Collision: %s: %s", "Collision_Load", "out of memory.");
    return Result::OutOfMemory;
  }

  const auto file = LoadFile(path);
  if (!file) {
    Collision_Printf("Collision: %s: loading error. %s", "Collision_Load", path);
    Destroy(collision);
    return Result::Fail;
  }
  const auto flat = mesh::load_flat_mesh(*file);
  Result result = Result::InvalidData;
  if (flat) {
    std::vector<gfx::Material> materials;
    for (const mesh::Material& material : flat->materials) materials.push_back(material.colors);
    result = SetCollisionFromMesh(*collision, flat->mesh, materials);
  }
  if (failed(result)) {
    // The collision has been on the list since its creation, so a failed load must take it off
    // again. It was not yet current, so the current collision stays as it was.
    Destroy(collision);
    LogResult("Collision_Load", result);
    return result;
  }
  collision->name = path;
  CurrentCollision = collision;
  if (out) *out = collision;
  return result;
}

uint32_t Collision_Release(Collision* collision) {
  // Reference counts are ignored here. The loop ends because Destroy shortens the list each time.
  if (!collision) {
    while (!CollisionList.empty()) Destroy(CollisionList.back());
    CurrentCollision = nullptr;
    WalkCollision = nullptr;
    return 0;
  }
  // With 2 references the first call answers 1 and keeps the collision; the second destroys it and
  // answers 0.
  if (collision->references > 1) return --collision->references;
  Destroy(collision);
  return 0;
}

platform::Result Collision_LoadWay(std::string_view map_name) {
  Collision* loaded = nullptr;
  const platform::Result result =
      Collision_Load(&loaded, GetResourcePath(ResourceKey::MapMesh, fmt::sprintf("%sway", map_name)));
  // Equal only when both are null, as a new collision cannot share the address of a live one. When
  // the load fails and an old walk collision exists, that one is still released, and lookups then
  // use the current collision.
  if (loaded == WalkCollision) return result;
  if (WalkCollision) Collision_Release(WalkCollision);
  WalkCollision = loaded;
  return result;
}

Collision* DefaultCollision() { return WalkCollision ? WalkCollision : CurrentCollision; }

const SCollisionFaceInfo& Collision_FaceInfo(const Collision* collision, int32_t face) {
  static const SCollisionFaceInfo outside{.normal = {0, 1, 0}};
  if (!collision) collision = DefaultCollision();
  // The reference points into the collision's own array, so it must not be kept past a release or
  // a refill.
  return collision && collision->IsFace(face) ? collision->faceInfos[face] : outside;
}

const math::Vector3& Collision_FaceCentroid(const Collision* collision, int32_t face) {
  static const math::Vector3 outside;
  if (!collision) collision = DefaultCollision();
  return collision && collision->IsFace(face) ? collision->faceCentroids[face] : outside;
}

// The line goes in as an argument, so a percent sign in it, from a path for example, is not read
// as a format again.
void WriteCollisionLine(std::string_view line) { LogPrintf("%s", sjis::truncate(line, max_message_length)); }

float HorizontalAngle(math::Vector3 v) {
  // atan2 answers from -pi to pi. The vector (0, 0, -1) gives -pi / 2, and one turn more makes it
  // 3 pi / 2.
  float angle = std::atan2(v.z, v.x);
  while (angle < 0) angle += collision_turn;
  // A tiny negative angle plus a turn can round to the full turn, which fmod brings back to 0.
  return std::fmod(angle, collision_turn);
}
