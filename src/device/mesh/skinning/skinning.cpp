#include "device/mesh/skinning/skinning.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "base/system/system_information.h"
#include "device/mesh/object.h"
#include "device/mesh/skinning/workers.h"

using platform::Result;

namespace {

constexpr int min_workers = 2;
constexpr int max_workers = 8;

int background_depth = 0;

/// The objects of the requests not yet waited for. They are released here and never by a worker, because their
/// textures and sounds belong to the main thread.
std::vector<Ref<D3DObject>> pending_objects;

std::optional<SkinningWorkers> workers;

SkinningRequest MakeRequest(D3DMesh& container) {
  const D3DSkin& skin = *container.skin;
  SkinningRequest request{&container, std::vector<math::Matrix>(skin.bones.size())};
  for (size_t i = 0; i < skin.bones.size(); ++i) request.matrices[i] = skin.info.bones()[i].offset * *skin.bones[i];
  return request;
}

}  // namespace

Result SkinNow(D3DMesh& container) {
  WaitForSkinning();
  return container.skin ? MakeRequest(container).Run() : Result::Ok;
}

Result QueueSkinning(D3DObject& object, D3DMesh& container) {
  if (background_depth < 1) return SkinNow(container);
  if (!container.skin) return Result::Ok;

  if (!workers) workers.emplace(SkinningWorkerCount(GetSystemInformation().physical_cores));
  pending_objects.emplace_back(&object);
  workers->Submit(MakeRequest(container));
  return Result::Ok;
}

void WaitForSkinning() {
  if (pending_objects.empty()) return;
  workers->Wait();
  // A destroy callback may come back here, so the list is empty before the first object goes.
  std::exchange(pending_objects, {}).clear();
}

void StopSkinningWorkers() {
  WaitForSkinning();
  workers.reset();
}

BackgroundSkinning::BackgroundSkinning() { ++background_depth; }

BackgroundSkinning::~BackgroundSkinning() {
  if (--background_depth == 0) WaitForSkinning();
}

int SkinningWorkerCount(int physical_cores) { return std::clamp(physical_cores - 1, min_workers, max_workers); }
