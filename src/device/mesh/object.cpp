/*
 * Loads, copies, places and draws models. Loading builds frames and animations from the parsed
 * file, then binds the controller and the bones to the frames of this very object, which a copy
 * has to repeat for its own. Setters store values and raise flags, and Update works these off in
 * order: pose, world matrix, frame matrices. Render draws with the frame matrices that the last
 * Update left.
 */
#include "device/mesh/object.h"

#include <utility>

#include "base/files/file_access.h"
#include "device/graphics/application.h"
#include "device/graphics/failure_log.h"
#include "device/mesh/loading/allocate_hierarchy.h"
#include "device/mesh/loading/user_data.h"
#include "device/mesh/placement.h"
#include "device/mesh/skinning/skinning.h"
#include "platform/data/byte_reader.h"
#include "platform/mesh/loader/load_model.h"

using platform::Result;

namespace {

std::optional<mesh::Model> LoadModel(const mesh::xfile::Objects& objects) {
  try {
    return mesh::load_model(objects);
  } catch (const platform::MalformedData&) {
    return std::nullopt;
  }
}

}  // namespace

D3DObject::D3DObject() : place_(ObjectList.Add(*this)) {}

D3DObject::~D3DObject() {
  Clear();
  ObjectList.Remove(place_);
}

void D3DObject::Clear() {
  // Emptying the member before the call keeps the destructor, or a Clear from inside the callback,
  // from calling it twice.
  if (destroy_callback_) std::exchange(destroy_callback_, {})(*this);
  // A container that someone else still holds must not point at these frames.
  ForEachMeshContainer(root_, [](D3DFrame&, D3DMesh& container) {
    if (container.skin) container.skin->bones.clear();
    return true;
  });
  // The controller is bound to transforms inside the frames, so it goes before them.
  animation_ = {};
  root_ = {};
  user_block_.reset();
}

Created<D3DObject> D3DObject::Load(std::string_view path) {
  return CreateResource<D3DObject>([&](D3DObject& object) {
    Result result = object.LoadObject(path);
    if (succeeded(result) && object.HasAnimation()) result = object.AssignEvent();
    return LogIfLoadFailed("D3DObject::Load", result, path);
  });
}

Result D3DObject::LoadObject(std::string_view path) {
  WaitForSkinning();
  path_ = path;
  NameAfterFile(path);
  const auto file = LoadFile(path);
  return LogIfLoadFailed("D3DObject::LoadObject", file && D3D_Device() ? LoadHierarchy(*file) : Result::Fail, path);
}

Result D3DObject::LoadHierarchy(platform::ByteView file) {
  AllocateHierarchy allocator(path_);
  const auto objects = allocator.LoadMaterialNames(file);
  auto model = objects ? LoadModel(*objects) : std::nullopt;
  if (!model) return Result::InvalidData;

  D3DObjLoadUserData user_data;
  auto root = allocator.CreateFrame(std::move(model->root));
  if (!root || !user_data.LoadTopLevelData(*objects)) return Result::Fail;
  // The object takes over the results once both steps have succeeded, so a failure above leaves
  // its frames and placement as they were.
  root_ = std::move(*root);
  placement_.base = user_data.base_matrix;
  animation_.event_tables = std::move(user_data.event_tables);

  if (!model->animations.empty()) animation_.controller.emplace(std::move(model->animations));
  // Binding hands out addresses of transforms, so it has to wait until the root frame has been
  // moved into its final place.
  BindController();
  return BindBones(root_) ? Result::Ok : Result::Fail;
}

void D3DObject::BindController() {
  if (!animation_.controller) return;
  animation_.controller->bind([this](std::string_view name) {
    D3DFrame* const frame = FindFrame(root_, name);
    return frame ? &frame->transform : nullptr;
  });
}

Ref<D3DObject> D3DObject::Find(std::string_view name) {
  return ObjectList.Find([&](const D3DObject& object) { return sjis::equal_ignoring_case(object.Name(), name); });
}

Ref<D3DObject> D3DObject::Duplicate() const {
  // Queued requests still point at the containers, so they finish before anything is copied.
  WaitForSkinning();
  const auto copy = MakeRef<D3DObject>();
  copy->SetName(Name());
  copy->path_ = path_;
  copy->placement_ = placement_;
  copy->event_callback_ = event_callback_;

  copy->root_ = root_;
  // Copying the root copied references to the same containers. Each is replaced by a duplicate, so
  // that BindBones can tie the copy's meshes to the copy's own frames.
  ForEachFrame({&copy->root_, 1}, [](D3DFrame& frame) {
    for (Ref<D3DMesh>& container : frame.containers) container = container->Duplicate();
    return true;
  });
  if (!BindBones(copy->root_)) {
    LogIfFailed("D3DObject::Duplicate", Result::Fail);
    return nullptr;
  }

  copy->animation_ = animation_;
  // The current animation is kept, so the copy's first SetAnimation can still fade, but until then
  // its tracks neither run nor fire events.
  copy->animation_.track_fires = {};
  copy->BindController();
  if (copy->animation_.controller) {
    for (mesh::Track& track : copy->animation_.controller->tracks()) track.enabled = false;
  }
  return copy;
}

void D3DObject::SetPosition(math::Vector3 position) {
  placement_.position = position;
  placement_.changed = true;
}

void D3DObject::SetScale(math::Vector3 scale) {
  placement_.scale = scale;
  placement_.changed = true;
}

void D3DObject::SetRotation(math::Vector3 rotation) {
  placement_.rotation = rotation;
  placement_.changed = true;
}

void D3DObject::SetWorldMatrix(const math::Matrix& world) {
  placement_.world = world;
  placement_.frames_out_of_date = true;
}

void D3DObject::Update(double seconds) {
  const Ref<D3DObject> keep_alive(this);
  // A newly set animation is posed even when no time passes, since `changed` lets zero seconds
  // through.
  if (HasAnimation() && (seconds > 0 || animation_.changed)) {
    AdvanceTime(seconds);
    animation_.changed = false;
    placement_.frames_out_of_date = true;
  }
  if (std::exchange(placement_.changed, false)) {
    // The base matrix acts first, then the placement. SetWorldMatrix raises the flag that is
    // tested next, so this has to come before that test.
    SetWorldMatrix(placement_.base * PlacementMatrix(placement_.scale, placement_.rotation, placement_.position));
  }
  if (std::exchange(placement_.frames_out_of_date, false)) UpdateFrameMatrices(root_, placement_.world);
}

Result D3DObject::Render() {
  WaitForSkinning();
  Result result = Result::Ok;
  ForEachMeshContainer(root_, [&](const D3DFrame& frame, D3DMesh& container) {
    SetWorldFromFrame(frame, container);
    result = SkinNow(container);
    if (succeeded(result)) result = container.Draw();
    return succeeded(result);
  });
  return LogIfFailed("D3DObject::Render", result);
}

void DestroyAllMeshObjects() {
  // Workers go first, because their requests point at meshes and the pending list holds objects.
  StopSkinningWorkers();
  ObjectList.Abandon();
  MeshList.Abandon();
}
