#include "scenario/picture/patch.h"

#include <cstdint>
#include <string>
#include <thread>

#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "platform/files/file_handle.h"
#include "platform/files/file_system.h"
#include "scenario/picture/scene_visuals.h"

namespace {

/// With the setting `LimitDifferenceCG`, patches must begin left of and above this.
constexpr int32_t patch_limit = 512;

void WriteMarker(const std::string& path) {
  constexpr uint8_t contents[] = {1, 0, 0, 0};
  platform::FileHandle file;
  if (file.open(path, platform::FileHandle::Mode::Overwrite) && file.write(contents)) file.flush();
}

}  // namespace

void PatchLayer(std::string_view layer_name, std::string_view picture, math::Point origin) {
  if (LimitDifferenceCG && (origin.x >= patch_limit || origin.y >= patch_limit)) return;
  const CLayer* layer = FindLayer(layer_name);
  if (!layer || !layer->Texture()) return;

  // A marker that is left behind tells of a graphics driver that did not survive the patch.
  const std::string marker = GetResourcePath(ResourceKey::User, "LimitDifferenceCGCheck.dat");
  WriteMarker(marker);
  layer->Texture()->LoadAt(GetResourcePath(ResourceKey::Picture, picture), origin.x, origin.y);
  std::this_thread::yield();
  platform::delete_file(marker);
}
