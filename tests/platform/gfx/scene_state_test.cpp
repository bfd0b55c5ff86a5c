/*
 * Draws a wall with world, view and projection matrices and checks what lighting, fog, clipping
 * and depth make of it. The fixture sets the camera once; each test then edits the state, draws
 * and reads single pixels. The expected values follow from the wall's distance of 10 and its
 * corners at x and y = -1 and 1. Tests that don't concern light turn it off, which leaves the wall
 * white or plainly textured.
 */
#include <numbers>

#include "platform/support/gfx_test.h"

namespace gfx {
namespace {

using math::Matrix;

class GfxScene : public GfxTest {
 protected:
  /// The eye stands at z = -10, so a wall at z = 0 is 10 away and fills the middle half of the screen.
  GfxScene() {
    // At distance 10 the view reaches 10 × 0.2 = 2 units up and down, so 16 pixels show 4 units.
    state.view = Matrix::look_at({0, 0, -10}, {}, {0, 1, 0});
    state.projection = Matrix::perspective_fov(2 * std::atan(0.2f), 1, 5, 20);
  }
};

TEST_F(GfxScene, PutsUpAtTheTopAndMovesTextureCoordinates) {
  state.lighting = false;
  state.textures[0] = texture_of({2, 2}, {red, green, blue, argb::white});
  // This moves the wall into the upper left quarter, with its lower right corner in the middle of
  // the screen.
  state.world = Matrix::translation({-1, 1, 0});
  draw(wall(0));
  EXPECT_EQ(pixel(1, 1), red);
  EXPECT_EQ(pixel(7, 7), argb::white);
  EXPECT_EQ(pixel(9, 7), argb::black);
  EXPECT_EQ(pixel(7, 9), argb::black);

  state.stages[0].transform = true;
  // For two coordinates the third row is the offset: u grows by 0.5, one texel, and red gives way
  // to green.
  state.texture_transforms[0].set_row(2, {0.5f, 0, 1});
  draw(wall(0));
  EXPECT_EQ(pixel(1, 1), green);
}

TEST_F(GfxScene, ScreenVerticesAndBiasMeetTheDepthsOfTheScene) {
  constexpr float depth = 2.0f / 3;  // 20 / 15 * (1 - 5 / 10)
  state.lighting = false;
  draw(wall(0));
  draw(quad(whole, red, depth + 0.001f));
  EXPECT_EQ(pixel(), argb::white);

  // The quad lies 0.001 behind the wall. The bias brings it 0.001 in front, and the smaller rhw
  // must not change its depth.
  state.depth.bias = -0.002f;
  auto billboard = quad(whole, green, depth + 0.001f);
  for (ScreenVertex& vertex : billboard) vertex.rhw = 0.1f;
  draw(billboard);
  EXPECT_EQ(pixel(), green);
}

// The ambient part is 0x40 × 0.5 = 0x20 of blue. For the point light, attenuation 1 / (0.5 × 3)
// times the cosine 0.577 gives 0.385, or 0x62 of red. The spot light multiplies this by another
// 0.577, as its cone is a half space with an even falloff, for 0x39. A range of 1.5 is short of
// sqrt(3), so that light adds nothing.
TEST_F(GfxScene, LightsByEachKind) {
  constexpr float pi = std::numbers::pi_v<float>;
  constexpr Color bright{1, 1, 1};
  const Light point{
      .type = LightType::Point, .diffuse = bright, .position = {0, 0, -1}, .range = 2, .attenuation2 = 0.5f};
  Light out_of_range = point;
  out_of_range.range = 1.5f;
  Light spot = point;
  spot.type = LightType::Spot;
  spot.direction = {0, 0, 1};
  spot.falloff = 1;
  spot.phi = pi;

  // Each corner is sqrt(3) from the point light and sees it at a cosine of 1 / sqrt(3).
  const std::pair<Light, uint32_t> cases[] = {
      {{.type = LightType::Directional, .diffuse = bright, .direction = {std::sqrt(3.0f), 0, 1}}, 0x804020},
      {{.type = LightType::Directional, .diffuse = bright, .ambient = bright, .direction = {0, 0, -1}}, 0x0000A0},
      {{.type = LightType::Directional, .specular = {0, 0.5f, 0}, .direction = {0, 0, 1}}, 0x007C20},
      {point, 0x623120},
      {out_of_range, 0x000020},
      {spot, 0x391C20}};
  state.material = {.diffuse = {1, 0.5f, 0, 1}, .ambient = {0, 0, 0.5f}, .specular = bright, .power = 10};
  state.ambient = 0x000040;
  state.specular = true;
  for (const auto& [light, result] : cases) {
    // The last slot is used while the others stay as they were.
    state.lights[7] = {true, light};
    draw(wall(0));
    EXPECT_TRUE(SameColor(pixel(), argb::black | result));
  }
}

// Eight times 0.1 gives 0.8, or 0xCC, in the green of the vertices; the material's red must not
// appear. Its emission adds 0x40 of blue.
TEST_F(GfxScene, AddsUpEightLightsAndPrefersTheVertexColour) {
  struct Tinted {
    math::Vector3 position, normal;
    uint32_t color;
  };
  const auto corners = wall(0);
  std::array<Tinted, 4> tinted;
  std::ranges::transform(corners, tinted.begin(), [](const LitVertex& v) {
    return Tinted{v.position, v.normal, green};
  });

  state.material = {.diffuse = {1, 0, 0, 1}, .emissive = {0, 0, 0.25f}};
  state.lights.fill({true, {.type = LightType::Directional, .diffuse = {0.1f, 0.1f, 0.1f}, .direction = {0, 0, 1}}});
  draw({VertexLayout::of(Attribute::Position, Attribute::Normal, Attribute::Diffuse), platform::object_bytes(tinted)});
  EXPECT_TRUE(SameColor(pixel(), 0xFF00CC40));
}

// The level is the share of the white wall that remains. Linear fog gives (13 - 10) / 4 = 0.75, or
// 191; Exp gives e^-0.5, or 155; Exp2 gives e^-0.25, or 199. In the last case start equals end,
// and a wall beyond both is wholly fogged.
TEST_F(GfxScene, FogsByDepthRangeAndPixel) {
  const std::pair<Fog, uint32_t> cases[] = {
      {{.vertex_mode = FogMode::Linear, .start = 9, .end = 13}, 191},
      {{.vertex_mode = FogMode::Linear, .range = true, .start = 9, .end = 13}, 185},  // The corners are 10.1 away.
      {{.table_mode = FogMode::Linear, .start = 9, .end = 13}, 191},
      {{.vertex_mode = FogMode::Exp, .density = 0.05f}, 155},
      {{.table_mode = FogMode::Exp2, .density = 0.05f}, 199},
      {{.vertex_mode = FogMode::Linear, .start = 9, .end = 9}, 0}};
  state.lighting = false;
  for (const auto& [fog, level] : cases) {
    state.fog = fog;
    state.fog.enabled = true;
    state.fog.color = blue;
    draw(wall(0));
    EXPECT_TRUE(SameColor(pixel(), argb::pack(255, level, level, 255)));
  }
}

// The 0x40 in the top byte of the last colour is the share of red that remains, a quarter,
// whatever the fog mode in the state.
TEST_F(GfxScene, ScreenVerticesBringTheirOwnFog) {
  state.fog = {.enabled = true, .vertex_mode = FogMode::Linear, .color = blue};
  std::array<ScreenFogVertex, 4> fogged;
  std::ranges::transform(quad(whole), fogged.begin(),
                         [](const ScreenVertex& v) { return ScreenFogVertex{v.x, v.y, 0, 1, red, 0x40000000}; });
  draw(fogged);
  EXPECT_TRUE(SameColor(pixel(), 0xFF4000BF));
}

// The edge at y = 0.4 falls between row 6 at 0.5 and row 7 at 0.25. Taken before the world matrix,
// the plane would cut at 0.9 and blacken row 6 too.
TEST_F(GfxScene, ClipsAtAPlaneInWorldSpace) {
  state.lighting = false;
  state.world = Matrix::translation({0, 0.5f, 0});
  state.clip = {true, math::Plane::from_point_normal({0, 0.4f, 0}, {0, 1, 0})};
  draw(wall(0));
  EXPECT_EQ(pixel(8, 6), argb::white);
  EXPECT_EQ(pixel(8, 7), argb::black);
}

}  // namespace
}  // namespace gfx
