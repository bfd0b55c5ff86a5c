/*
 * Works out where the cells of a sprite's frame lie and which part of the texture each shows.
 * Place gives the mirrored and scaled rectangle; Quad adds colour and texture coordinates and,
 * where needed, moves the corners by the matrix from Turning. Mirroring and the rotation centre
 * are fixed at construction, while scale and colour are read at each call, so a changed sprite
 * needs a new layout.
 */
#include "device/sprite/frame_layout.h"

#include <cmath>
#include <utility>

#include "base/settings/options.h"
#include "device/graphics/resources/texture.h"

namespace {

using math::Matrix;
using math::Vector3;

Vector3 CentreOf(const math::RectF& area) { return {(area.left + area.right) / 2, (area.top + area.bottom) / 2, 0}; }

/// A cell names pixels of the image file, which `TextureSizeDivisor` may have shrunk on its way into the texture.
math::RectF TextureCoordinates(const math::Rect& source, const D3DTexture& texture) {
  // Dividing by the image's size makes the texture's own size irrelevant: pixel 64 of 256 is 0.25,
  // even in a texture shrunk to 128.
  const auto width = static_cast<float>(texture.SourceSize().width);
  const auto height = static_cast<float>(texture.SourceSize().height);
  return {source.left / width, source.top / height, source.right / width, source.bottom / height};
}

Matrix About(Vector3 centre, const Matrix& change) {
  return Matrix::translation(-centre) * change * Matrix::translation(centre);
}

}  // namespace

FrameLayout::FrameLayout(const ISprite& sprite)
    : sprite_(sprite),
      data_(*sprite.GetData()),
      mirror_x_(sprite.flags & sprite_flag::mirror_x),
      mirror_y_(sprite.flags & sprite_flag::mirror_y),
      rotation_centre_(sprite.rotation != 0 ? RotationCentre() : Vector3{}) {}

uint32_t FrameLayout::BlendMode(const SpriteCell& cell) const {
  using namespace sprite_blend;
  // A texture that is additive or darkens by source keeps its mode, whatever the sprite asks for.
  const uint32_t own = data_.blendModes[cell.texture];
  return sprite_.blendMode == by_texture || own == additive || own == darken_by_source ? own : sprite_.blendMode;
}

math::RectF FrameLayout::Place(const SpriteCell& cell) const {
  const auto [width, height] = cell.source.size();
  // A cell 40 wide at offset 10 covers 10 to 50, or -50 to -10 when mirrored, before scaling.
  const int left = mirror_x_ ? -width - cell.offset.x : cell.offset.x;
  const int top = mirror_y_ ? -height - cell.offset.y : cell.offset.y;
  const math::Vector2 scale = sprite_.scale;
  return {scale.x * left, scale.y * top, scale.x * (left + width), scale.y * (top + height)};
}

ScreenQuad FrameLayout::Quad(const SpriteCell& cell, Vector3 stretch) const {
  math::RectF uv = TextureCoordinates(cell.source, Texture(cell));
  if (mirror_x_) std::swap(uv.left, uv.right);
  if (mirror_y_) std::swap(uv.top, uv.bottom);

  const math::RectF area = Place(cell);
  const uint32_t colour = sprite_.colour;
  ScreenQuad quad{{{area.left, area.top, 0, 1, colour, uv.left, uv.top},
                   {area.right, area.top, 0, 1, colour, uv.right, uv.top},
                   {area.left, area.bottom, 0, 1, colour, uv.left, uv.bottom},
                   {area.right, area.bottom, 0, 1, colour, uv.right, uv.bottom}}};
  if (!IsTurned(cell) && stretch == Vector3{1, 1, 1}) return quad;

  const Matrix turning = Turning(cell, stretch);
  for (TVertex& corner : quad) {
    const math::Vector2 turned = transform_coord_2d({corner.x, corner.y}, turning);
    corner.x = turned.x;
    corner.y = turned.y;
  }
  return quad;
}

gfx::Filter FrameLayout::MipFilter(gfx::Filter min_filter) const {
  if (!MipMap || min_filter <= gfx::Filter::Point) return gfx::Filter::None;
  return sprite_.flags & sprite_flag::point_mip_filter ? gfx::Filter::Point : gfx::Filter::Linear;
}

Vector3 FrameLayout::RotationCentre() const {
  const float pivot = sprite_.rotationPivotY;
  // With y pointing down, a pivot of 30 lies at -30, or at 30 when mirrored, before scaling. NaN
  // stands for no pivot, and the height of the first cell's centre serves instead.
  if (!std::isnan(pivot)) return {0, sprite_.scale.y * (mirror_y_ ? pivot : -pivot), 0};
  auto cells = Cells();
  return {0, cells.empty() ? 0 : CentreOf(Place(cells.front())).y, 0};
}

Matrix FrameLayout::Turning(const SpriteCell& cell, Vector3 stretch) const {
  const float yaw = mirror_y_ ? -cell.rotation.y : cell.rotation.y;
  const float pitch = mirror_x_ ? cell.rotation.x : -cell.rotation.x;
  // Mirroring one axis reverses a turn in the plane, and mirroring both restores it.
  const float roll = mirror_x_ != mirror_y_ ? cell.rotation.z : -cell.rotation.z;
  // The factors apply from left to right. The cell must turn about its own centre first, because
  // the sprite's rotation moves that centre.
  return About(CentreOf(Place(cell)), Matrix::scaling(stretch) * Matrix::rotation_yaw_pitch_roll(yaw, pitch, roll)) *
         About(rotation_centre_, Matrix::rotation_z(sprite_.rotation));
}
