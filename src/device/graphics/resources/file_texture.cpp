/*
 * Loads the file's texture at most once, under the object's own lock, so a caller of texture()
 * waits while a load runs.
 */
#include "device/graphics/resources/file_texture.h"

#include "base/settings/options.h"
#include "platform/gfx/scoped.h"

namespace velmo::graphic {

void file_texture_t::load() {
  const scoped_lock_t lock(section_);
  if (std::exchange(tried_, true)) return;
  const gfx::Scoped levels(TextureMipLevels, MipMap ? mip_levels_ : 1);
  texture_ = D3D_LoadTexture(path_);
}

D3DTexture* file_texture_t::texture() const {
  const scoped_lock_t lock(section_);
  return texture_.get();
}

}  // namespace velmo::graphic
