#pragma once

#include <cstdint>
#include <ranges>

#include "device/graphics/screen_quad.h"
#include "device/sprite/sprite.h"
#include "platform/gfx/texture_stage.h"
#include "platform/math/matrix.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

/// Where the cells of a sprite's current frame go, on the screen and in the scene alike. Places are in scaled texels
/// from the sprite's origin, with y pointing down. The sprite must have data.
class FrameLayout {
 public:
  explicit FrameLayout(const ISprite& sprite);

  /// The cells of the frame, from back to front.
  auto Cells() const {
    return data_.cells | std::views::filter([frame = sprite_.currentFrame](auto& cell) { return cell.frame == frame; });
  }

  uint32_t BlendMode(const SpriteCell& cell) const;
  const D3DTexture& Texture(const SpriteCell& cell) const { return *data_.textures[cell.texture]; }

  /// The cell's rectangle, mirrored and scaled with the sprite.
  math::RectF Place(const SpriteCell& cell) const;

  bool IsTurned(const SpriteCell& cell) const { return sprite_.rotation != 0 || cell.rotation != math::Vector3{}; }

  /// The cell's textured quad, stretched and turned about its centre and then turned with the sprite. It stays flat.
  ScreenQuad Quad(const SpriteCell& cell, math::Vector3 stretch = {1, 1, 1}) const;

  gfx::Filter MipFilter(gfx::Filter min_filter) const;

 private:
  math::Vector3 RotationCentre() const;
  math::Matrix Turning(const SpriteCell& cell, math::Vector3 stretch) const;

  const ISprite& sprite_;
  const SpriteData& data_;
  bool mirror_x_;
  bool mirror_y_;
  math::Vector3 rotation_centre_;
};
