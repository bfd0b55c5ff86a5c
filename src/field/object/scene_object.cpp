/*
 * Keeps the world's objects in one list that shares their ownership, and serves lookup by tag,
 * creation and removal. MakeObject lists an object only once it has loaded; after that it runs its
 * command block on its own scaled clock until its removed flag is swept up or the list is cleared.
 * FindObject keeps its last hit in a raw pointer that owns nothing, so both the object's
 * destructor and the clearing reset it. Yaws and the eight directions are converted both ways here
 * too.
 */
#include "field/object/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/log/log.h"
#include "field/object/camera_object.h"
#include "field/object/command_block.h"
#include "field/object/model_object.h"
#include "field/object/sprite_object.h"

namespace tessar {

namespace {

constexpr int direction_count = 8;
constexpr float degrees_per_radian = 57.295776f;
constexpr float degrees_per_direction = 45;
constexpr float half_direction = 22.5f;
constexpr float full_turn_degrees = 360;

/// The object that `FindObject` found last, or null. An object clears it when it goes.
CObject* found_last = nullptr;

}  // namespace

CObject::~CObject() {
  if (found_last == this) found_last = nullptr;
}

bool CObject::Load(std::string_view /*name*/) {
  LogPrintf("%s Loading.", ClassName());
  return true;
}

// The lift is added after scaling: height 2, factor 1.5 and lift 0.5 give 3.5.
math::Vector3 CObject::GetSize() const { return {shadowSize * scaleFactor, height * scaleFactor + lift, 0}; }

void CObject::SetYaw(float yaw) {
  const math::Vector3 now = GetAngle();
  SetAngle(yaw, now.x, now.z);
}

void CObject::SetDirID(int32_t dir) { SetYaw(DirectionYaw(dir)); }

int32_t CObject::GetDirID() const { return DirectionOfYaw(GetYaw()); }

void CObject::Update(double dt) { RunCommands(dt); }

// An inactive object gets 0. A zero or negative step is returned but runs no block; the same holds
// for an object that no shared pointer owns, since its weak handle locks to null.
double CObject::RunCommands(double dt) {
  if (!IsActive()) return 0;
  const double step = dt * GetTimeRate();
  // The handle keeps the object alive while its block runs, whatever a script curve does.
  if (const ObjectHandle self = weak_from_this().lock(); self && step > 0) RunBlock(self, step);
  return step;
}

void CObject::SetParam(int32_t index, int32_t value) {
  if (index < 0 || index > max_param_index) return;
  // Slots passed over are filled with 0: setting index 5 in an empty list makes six entries.
  if (static_cast<size_t>(index) >= params.size()) params.resize(static_cast<size_t>(index) + 1, 0);
  params[static_cast<size_t>(index)] = value;
}

int32_t CObject::GetParam(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < params.size() ? params[static_cast<size_t>(index)] : 0;
}

float DirectionYaw(int32_t dir) {
  // The added turn lifts negative numbers: -1 leaves remainder -1, which becomes 7.
  const int32_t index = (dir % direction_count + direction_count) % direction_count;
  return static_cast<float>(index) * (std::numbers::pi_v<float> / 4);
}

int32_t DirectionOfYaw(float yaw) {
  float degrees = yaw * degrees_per_radian;
  if (!std::isfinite(degrees)) return 0;
  // The remainder takes the whole turns off at once, however many there are.
  degrees = std::fmod(degrees, full_turn_degrees);
  if (degrees < 0) degrees += full_turn_degrees;
  // Adding half a sector rounds to the nearest direction. 350 degrees gives 372.5 / 45, cut to 8,
  // which the remainder below wraps to 0.
  const auto index = static_cast<int32_t>((degrees + half_direction) / degrees_per_direction);
  return index % direction_count;
}

CObject* FindObject(int32_t tag) {
  if (found_last && found_last->tag == tag) return found_last;
  // A miss stores null, so the next call searches the list again.
  found_last = FindObjectHandle(tag).get();
  return found_last;
}

ObjectHandle FindObjectHandle(int32_t tag) {
  const auto found =
      std::ranges::find_if(SceneObjectList, [tag](const ObjectHandle& object) { return object->tag == tag; });
  return found == SceneObjectList.end() ? nullptr : *found;
}

ObjectHandle HandleOf(const CObject* object) {
  const auto found =
      std::ranges::find_if(SceneObjectList, [object](const ObjectHandle& o) { return o.get() == object; });
  return found == SceneObjectList.end() ? nullptr : *found;
}

ObjectHandle MakeObject(int32_t kind, std::string_view name) {
  ObjectHandle object;
  if (kind == CObject::Sprite) object = std::make_shared<CSpriteObj>();
  if (kind == CObject::Model) object = std::make_shared<CModelObj>();
  if (!object || !object->Load(name)) return nullptr;
  if (auto* model = dynamic_cast<CModelObj*>(object.get())) model->RunOnOwnSteps();
  SceneObjectList.push_back(object);
  return object;
}

ObjectHandle MakeCamera() {
  ObjectHandle camera = std::make_shared<CCameraObj>();
  SceneObjectList.push_back(camera);
  return camera;
}

int RemoveFlaggedObjects() {
  // The removed objects are destroyed only after the list is whole again.
  std::vector<ObjectHandle> removed;
  // The returned range is the tail of flagged objects; being stable, the partition leaves the
  // others in their updating and drawing order.
  const auto kept = std::ranges::stable_partition(
      SceneObjectList, [](const ObjectHandle& object) { return (object->flags & CObject::removed_flag) == 0; });
  removed.assign(kept.begin(), kept.end());
  SceneObjectList.erase(kept.begin(), kept.end());
  return static_cast<int>(removed.size());
}

void ClearSceneObjects() {
  // The objects go at the end of the function, when the list is already empty and the cached
  // pointer null.
  const std::vector<ObjectHandle> objects = std::exchange(SceneObjectList, {});
  found_last = nullptr;
}

}  // namespace tessar
