#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "device/graphics/application.h"
#include "device/graphics/resources/texture.h"
#include "device/sprite/frame_layout.h"
#include "device/sprite/sprite.h"
#include "device/sprite/sprite_normal.h"
#include "platform/gfx/scoped.h"

namespace {

using math::Vector3;
using platform::Result;

// In depth steps: how much nearer each cell lies than the one before, and how much farther each unit of height.
constexpr float cell_spacing = 1.75f;
constexpr float lean_per_height = 0.15f;

/// Carries the quads of one sprite from its own texels onto the screen, as the camera sees them.
class Billboard {
 public:
  explicit Billboard(const ISprite& sprite);

  /// `layer` is the cell's place in its frame. False when the quad leaves the viewport's depth range.
  bool Project(ScreenQuad& quad, int layer) const;
  /// Where a corner in texels stands in the world.
  Vector3 InWorld(const TVertex& corner) const;
  Vector3 anchor() const { return anchor_; }

 private:
  void PlaceFlat(TVertex& corner, int layer) const;
  void PlaceUpright(TVertex& corner, int layer) const;
  TVertex Projected(TVertex corner, Vector3 point, int layer) const;

  const ISprite& sprite_;
  const ScreenTransform& screen_ = D3DApp->screen;
  Vector3 anchor_;
  Vector3 away_;  ///< The level direction in which the camera looks.
};

Billboard::Billboard(const ISprite& sprite)
    : sprite_(sprite),
      anchor_(sprite.worldOffset + sprite.position - screen_.view_direction * sprite.cameraOffset),
      away_(normalize(Vector3{screen_.view_direction.x, 0, screen_.view_direction.z})) {
  if (away_ == Vector3{}) away_ = {0, 0, 1};
}

// A flat quad lies where its anchor does, and is kept or left out with it; an upright one is tested corner by corner.
bool Billboard::Project(ScreenQuad& quad, int layer) const {
  const bool upright = sprite_.flags & sprite_flag::upright;
  for (TVertex& corner : quad) upright ? PlaceUpright(corner, layer) : PlaceFlat(corner, layer);
  if (sprite_.flags & sprite_flag::any_depth) return true;
  const gfx::Viewport& viewport = D3D_State().viewport;
  const auto in_range = [&](float depth) { return depth >= viewport.min_z && depth <= viewport.max_z; };
  if (!upright) return in_range(transform_coord(anchor_, screen_.world_to_screen).z);
  return std::ranges::all_of(quad, [&](const TVertex& corner) { return in_range(corner.z); });
}

Vector3 Billboard::InWorld(const TVertex& corner) const {
  constexpr Vector3 up{0, 1, 0};
  if (sprite_.flags & sprite_flag::upright)
    return anchor_ + (cross(up, away_) * corner.x - up * corner.y) / sprite_.pixelsPerUnit;
  // A flat quad lies in the view plane, its texels as wide there as the pixels that they cover at its depth.
  const math::Matrix& view = D3D_State().view;
  const Vector3 right{view.m[0][0], view.m[1][0], view.m[2][0]};
  const Vector3 screen_up{view.m[0][1], view.m[1][1], view.m[2][1]};
  return anchor_ + (right * corner.x - screen_up * corner.y) / sprite_.pixelsPerUnit;
}

void Billboard::PlaceFlat(TVertex& corner, int layer) const {
  const math::Vector2 texels{corner.x, corner.y};
  corner = Projected(corner, anchor_, layer);
  const float pixels_per_texel = screen_.screen_scale * corner.rhw / sprite_.pixelsPerUnit;
  corner.x += texels.x * pixels_per_texel;
  corner.y += texels.y * pixels_per_texel;
}

void Billboard::PlaceUpright(TVertex& corner, int layer) const {
  constexpr Vector3 up{0, 1, 0};
  const Vector3 texels = cross(up, away_) * corner.x - up * corner.y;
  corner = Projected(corner, anchor_ + texels / sprite_.pixelsPerUnit, layer);
}

// The shift changes only the depth, so that the cells of a frame stay together. It is made along the level direction
// in which the camera looks rather than along the world's z, so that it follows the camera round and the cells keep
// their order from every side, also from behind.
TVertex Billboard::Projected(TVertex corner, Vector3 point, int layer) const {
  const float shift = (lean_per_height * point.y - cell_spacing * layer) * sprite_.depthStep;
  const math::Vector4 seen = transform(point, screen_.world_to_screen);
  corner.x = seen.x / seen.w;
  corner.y = seen.y / seen.w;
  corner.z = transform_coord(point + away_ * shift, screen_.world_to_screen).z;
  corner.rhw = 1 / seen.w;
  return corner;
}

/// Takes screen quads back into the world, where the device lights them. The sprite's material holds while this lives.
class SpriteLighting {
 public:
  explicit SpriteLighting(const ISprite& sprite)
      : material_(state_.material, MaterialOf(sprite)),
        normal_(SpriteNormal(sprite.worldOffset + sprite.position, D3DApp->view.eye, state_.lights)) {}

  std::array<gfx::LitVertex, 4> Unproject(const ScreenQuad& quad) const {
    const gfx::Viewport& viewport = state_.viewport;
    std::array<gfx::LitVertex, 4> lit;
    std::ranges::transform(quad, lit.begin(), [&](const TVertex& corner) {
      const Vector3 pixel{corner.x, corner.y, corner.z};
      return gfx::LitVertex{unproject(pixel, to_clip_, viewport.rect(), viewport.min_z, viewport.max_z), normal_,
                            corner.u, corner.v};
    });
    return lit;
  }

 private:
  static gfx::Material MaterialOf(const ISprite& sprite) {
    const auto [r, g, b, a] = gfx::Color::from_argb(sprite.colour);
    const gfx::Color colour{r * sprite.lightIntensity, g * sprite.lightIntensity, b * sprite.lightIntensity, a};
    return {.diffuse = colour, .ambient = colour};
  }

  gfx::State& state_ = D3D_State();
  const math::Matrix to_clip_ = state_.world * state_.view * state_.projection;
  const gfx::Scoped<gfx::Material> material_;
  const Vector3 normal_;
};

Result DrawCells(const ISprite& sprite, const FrameLayout& layout, uint32_t pass) {
  const auto in_pass = [&](const SpriteCell& cell) {
    if (pass == sprite_blend::by_texture) return sprite.GetData()->blendModes[cell.texture] < sprite_blend::by_texture;
    return layout.BlendMode(cell) == pass;
  };
  const Billboard billboard(sprite);
  std::optional<SpriteLighting> lighting;
  if (sprite.flags & sprite_flag::lit) lighting.emplace(sprite);

  for (int layer = -1; const SpriteCell& cell : layout.Cells()) {
    ++layer;
    if (!in_pass(cell)) continue;
    ScreenQuad quad = layout.Quad(cell, cell.scale);
    if (!billboard.Project(quad, layer)) continue;

    const D3DTexture& texture = layout.Texture(cell);
    const Result result = lighting ? texture.DrawPrimitive(lighting->Unproject(quad)) : texture.DrawPrimitive(quad);
    if (failed(result)) return result;
  }
  return Result::Ok;
}

}  // namespace

math::Sphere ISprite::SceneBounds() const {
  if (!data_ || !D3DApp) return {worldOffset + position, 0};
  const FrameLayout layout(*this);
  const Billboard billboard(*this);
  std::vector<Vector3> corners;
  for (const SpriteCell& cell : layout.Cells()) {
    for (const TVertex& corner : layout.Quad(cell, cell.scale)) corners.push_back(billboard.InWorld(corner));
  }
  if (corners.empty()) return {billboard.anchor(), 0};
  return math::bounding_sphere(corners);
}

Result ISprite::DrawTransformed(uint32_t pass) {
  if (!data_ || !D3D_Device()) return Result::Fail;
  drawn = true;
  if (argb::alpha(colour) == 0) return Result::Ok;

  const FrameLayout layout(*this);
  gfx::State& state = D3D_State();
  const gfx::Scoped cull(state.cull, gfx::Cull::None);
  const gfx::Scoped mip_filter(state.samplers[0].mip_filter, layout.MipFilter(state.samplers[0].min_filter));
  return DrawCells(*this, layout, pass);
}
