/*
 * Cuts one picture out of a texture file and draws it as a screen quad. The constructor takes all
 * it needs from the definition: size, origin, file and texture coordinates. Painting then depends
 * only on the file's texture and draws nothing while there is none.
 */
#include "world/shape/image_drawer.h"

#include <cmath>

#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/state/guards.h"
#include "world/drawer/screen_view.h"

namespace velmo::shape {
namespace {

constexpr int32_t mip_levels = 3;

/// The table counts in pixels of the file, however small the settings have made the texture.
math::RectF coordinates_of(const bt_image_t& image, const D3DTexture& texture) {
  // In a file 512 pixels wide, a left edge of 128 becomes 0.25, even if the texture was loaded at
  // half the size.
  const auto width = static_cast<float>(texture.SourceSize().width);
  const auto height = static_cast<float>(texture.SourceSize().height);
  return {image.left / width, image.top / height, image.right / width, image.bottom / height};
}

}  // namespace

image_drawer_t::image_drawer_t(math::Vector2 offset, const bt_image_t* definition) {
  set_offset(offset);
  if (!definition) return;

  const bt_image_t& image = *definition;
  set_size({image.right - image.left, image.bottom - image.top});
  // NaN marks an origin that the table leaves open. That axis is then centred on the offset,
  // independently of the other.
  set_center({std::isnan(image.origin_x) ? -size().x / 2 : image.origin_x,
              std::isnan(image.origin_y) ? -size().y / 2 : image.origin_y});

  file_.emplace(GetResourcePath(ResourceKey::Picture, image.texture_name()), mip_levels).load();
  if (const D3DTexture* texture = file_->texture()) texture_coordinates_ = coordinates_of(image, *texture);
}

// Half of the growth goes to each side: a width of 100 at a scale of 1.5 starts 25 further left
// and ends 25 further right. A scale of 1 returns the rectangle unchanged.
math::RectF image_drawer_t::scaled_rect() const {
  const float left = rect().left + (1 - scale().x) * size().x / 2;
  const float top = rect().top + (1 - scale().y) * size().y / 2;
  return {left, top, left + size().x * scale().x, top + size().y * scale().y};
}

void image_drawer_t::paint(const graphic::view_t& view) {
  const D3DTexture* texture = file_ ? file_->texture() : nullptr;
  if (!texture) return;

  // A pixel-exact view shows the texture at its own size, where smaller mip levels have no use.
  const bool mipmapped = MipMap && !graphic::is_pixel_exact(view);
  // The guards restore the previous state when they go out of scope, so they have to live until
  // the quad is drawn.
  const graphic::scoped_filter_t filter(graphic::texture_filter(view));
  const ScopedSamplerState mip_filter(&gfx::Sampler::mip_filter, mipmapped ? gfx::Filter::Point : gfx::Filter::None);
  const graphic::scoped_texture_t bound(0, texture);
  texture->DrawPrimitive(
      MakeScreenQuad(to_screen(scaled_rect(), view, round()), texture_coordinates_, view.tint(color())));
}

}  // namespace velmo::shape

std::string ImageFileNameById(int32_t image_id) {
  const velmo::bt_image_t* image = velmo::battle::find_image_info(image_id);
  return image ? std::string(image->texture_name()) : std::string();
}
