/*
 * Places an animated sprite in one pass and draws it in another. The sprite itself carries
 * position, scale and colour from `paint` to `pre_draw`.
 */
#include "world/shape/sprite_drawer.h"

#include <cmath>

#include "platform/image/argb.h"

namespace velmo::shape {
namespace {

constexpr int mip_levels = 2;

}  // namespace

sprite_drawer_t::sprite_drawer_t(std::string_view file, std::string_view animation, bool mirrored, float scale)
    : sprite_(ISprite::Create(file, mip_levels)), scale_(scale) {
  // Without a sprite the drawer can still be used, but both of its passes do nothing.
  if (!sprite_) return;
  sprite_->SetAnimation(animation,
                        sprite_flag::playing | sprite_flag::looping | (mirrored ? sprite_flag::mirror_x : 0));
  sprite_->filter = gfx::Filter::Linear;
  sprite_->colour = argb::transparent;  // Until it has a place.
}

void sprite_drawer_t::paint(const graphic::view_t& view) {
  if (!sprite_) return;
  sprite_->position = {static_cast<float>(std::nearbyint(view.x)), static_cast<float>(std::nearbyint(view.y)), 0};
  sprite_->scale = {static_cast<float>(scale_ * view.sx), static_cast<float>(scale_ * view.sy)};
  sprite_->colour = view.tint(argb::white);
}

void sprite_drawer_t::pre_draw(const graphic::view_t&) {
  // An alpha of 0 stands both for a sprite that has no place yet and for one that has faded out.
  if (sprite_ && argb::alpha(sprite_->colour) != 0) sprite_->Draw();
}

}  // namespace velmo::shape
