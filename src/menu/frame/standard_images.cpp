/*
 * Loads frame images as shared handles and remembers the standard ones by weak pointers, so that
 * an image goes with its last handle and is loaded again when next wanted.
 */
#include "menu/frame/standard_images.h"

#include "base/files/resource_path.h"
#include "device/graphics/resources/resource_lock.h"
#include "menu/frame/draw_scope.h"
#include "platform/files/game_path.h"

namespace menu2 {
namespace {

struct StandardImageSlot {
  std::string_view name;
  std::weak_ptr<D3DTexture> texture;
};

// Indexed by `StandardImage`, so the order must match that enum.
StandardImageSlot standard_images[] = {{"frame0", {}}, {"frame1", {}}, {"frame2", {}},
                                       {"frame3", {}}, {"frame4", {}}, {"frame5", {}}};

}  // namespace

SharedTexture LoadTextureUnderLock(std::string_view path) {
  const velmo::scoped_lock_t lock(ResourceLock);
  // Made after the lock and so undone before the lock is released, which keeps the change of the
  // global divisor inside it.
  const FullSizeTextureScope full_size;
  Ref<D3DTexture> texture = D3D_LoadTexture(path);
  if (!texture || !texture->Texture()) return nullptr;
  // `Detach` hands over the one reference that the deleter later releases.
  return {texture.Detach(), [](const D3DTexture* held) { held->Release(); }};
}

SharedTexture LoadTextureShared(std::string_view name) {
  if (platform::is_absolute(name)) return LoadTextureUnderLock(name);
  return LoadTextureUnderLock(GetResourcePath(ResourceKey::Picture, name));
}

SharedTexture GetStandardFrameImage(StandardImage image) {
  StandardImageSlot& slot = standard_images[static_cast<int>(image)];
  SharedTexture texture = slot.texture.lock();
  // A failed load leaves the slot empty, so the next call tries again.
  if (!texture) slot.texture = texture = LoadTextureShared(slot.name);
  return texture;
}

}  // namespace menu2
