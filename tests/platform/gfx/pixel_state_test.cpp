/*
 * Draws small quads with one piece of render state changed at a time and compares single pixels
 * with values worked out by hand. The fixture's state is edited, a quad is drawn, and the pixel is
 * read back from the current target. State stays as it was set between the cases of a loop, so
 * each case overwrites what it varies and clears the target where old pixels would show through.
 * Colours are written as alpha, red, green, blue.
 */
#include "platform/support/gfx_test.h"

namespace gfx {
namespace {

using GfxPixels = GfxTest;
using enum StageArg;

// The quad is a strip running clockwise on the screen. The two pixels lie in different triangles
// of it, so the test also covers the second triangle, whose vertices come in the opposite order.
TEST_F(GfxPixels, CullsByTheOrderOnTheScreen) {
  for (const auto& [cull, shown] :
       {std::pair(Cull::CounterClockwise, red), {Cull::Clockwise, argb::black}, {Cull::None, red}}) {
    clear();
    state.cull = cull;
    draw(quad(whole, red));
    EXPECT_EQ(pixel(1, 1), shown);
    EXPECT_EQ(pixel(14, 14), shown);
  }
}

// The strip's triangles start at corners 0 and 1, which gives red at the upper left and green at
// the lower right. The other corners are blue, so any interpolation would show.
TEST_F(GfxPixels, AFlatTriangleHasTheColourOfItsFirstVertex) {
  auto corners = quad(whole, blue);
  corners[0].color = red;
  corners[1].color = green;
  state.shading = Shading::Flat;
  draw(corners);
  EXPECT_EQ(pixel(3, 3), red);
  EXPECT_EQ(pixel(12, 12), green);
}

// Source alpha 0x80 is about one half. Alpha blending thus gives red 0x80 / 2 + 0x40 / 2 = 0x60,
// and the reverse subtraction gives green 0x50 - 0x30 / 2 = 0x38. The fourth case multiplies the
// colours but adds up alpha by its own factors: 0x40 + 0x40 = 0x80. The last one writes green and
// blue alone and keeps the 0x40 of alpha and red.
TEST_F(GfxPixels, BlendsAndMasks) {
  using enum BlendFactor;
  const struct {
    Blend blend;
    ColorMask mask;
    uint32_t result;
  } cases[] = {{{true, alpha_blending}, {}, 0x60604048},
               {{true, additive_blending}, {}, 0x80806888},
               {{true, {SrcAlpha, One, BlendOp::ReverseSubtract}}, {}, 0x00003878},
               {{true, {Zero, SrcColor}, true, {InvSrcAlpha, One}}, {}, 0x80200F08},
               {{false, alpha_blending}, {.red = false, .alpha = false}, 0x40403010}};
  // The results include alpha, so the quads go to a texture of their own.
  device->set_target(gfx::Texture::create({.size = screen, .render_target = true}));
  for (const auto& c : cases) {
    clear(0x40405080);
    state.blend = c.blend;
    state.color_mask = c.mask;
    draw(quad(whole, 0x80803010));
    EXPECT_TRUE(SameColor(pixel(), c.result));
  }
}

// The inputs are texture 0x8040C0, diffuse 0x804080, factor 0x102030 and constant 0xFF8080. For
// red, Modulate gives 0x80 × 0x80 / 0xFF = 0x40, and the 4x form saturates at 0xFF. MultiplyAdd
// adds its third argument to the product: 0x40 + 0x10 = 0x50. Lerp weighs by its third argument:
// red takes the whole texture, green about half of 0x40 and half of 0x20, which is 0x30.
TEST_F(GfxPixels, CombinesByEachOperation) {
  const std::pair<Combiner, uint32_t> cases[] = {{{StageOp::SelectArg1, Factor}, 0x102030},
                                                 {{StageOp::SelectArg2, Texture, Constant}, 0xFF8080},
                                                 {{StageOp::Modulate, Texture, Diffuse}, 0x401060},
                                                 {{StageOp::Modulate2x, Texture, Diffuse}, 0x8020C1},
                                                 {{StageOp::Modulate4x, Texture, Diffuse}, 0xFF40FF},
                                                 {{StageOp::Add, Texture, Factor}, 0x9060F0},
                                                 {{StageOp::BlendCurrentAlpha, Texture, Factor}, 0x2C2854},
                                                 {{StageOp::DotProduct3, Constant, Constant}, 0xFFFFFF},
                                                 {{StageOp::MultiplyAdd, Texture, Diffuse, Factor}, 0x503090},
                                                 {{StageOp::Lerp, Texture, Factor, Constant}, 0x803078}};
  state.textures[0] = texture_of({1, 1}, {0xFF8040C0});
  state.texture_factor = 0xFF102030;
  state.stages[0].constant = 0xFFFF8080;
  for (const auto& [combiner, result] : cases) {
    state.stages[0].color = combiner;
    // In the first stage the current alpha is the vertex alpha, 0x40 or about a quarter, so
    // BlendCurrentAlpha takes a quarter of the texture and three quarters of the factor.
    draw(quad(whole, 0x40804080));
    EXPECT_TRUE(SameColor(pixel(), argb::black | result));
  }
}

// Stage 0 puts 0x204060 in Temp and leaves Current at the vertex colour 0x001000. Stage 1 adds the
// factor to make 0x101000, stage 2 must pass that on unchanged, and stage 3 adds Temp for
// 0x305060. Stage 4 halves this on the left, where its texel is grey, and keeps it on the right.
TEST_F(GfxPixels, ChainsFiveStagesThroughTheTempRegister) {
  state.textures[0] = texture_of({1, 1}, {0xFF204060});
  state.textures[4] = texture_of({2, 1}, {0xFF808080, argb::white});
  state.texture_factor = 0xFF100000;
  state.stages = {{{.color = {StageOp::SelectArg1}, .result = Temp},
                   {.color = {StageOp::Add, Current, Factor}},
                   {.color = {StageOp::Modulate}},  // It has no texture.
                   {.color = {StageOp::Add, Current, Temp}},
                   {.color = {StageOp::Modulate}, .coordinates = 0}}};
  draw(quad(whole, 0xFF001000));
  EXPECT_TRUE(SameColor(pixel(12, 8), 0xFF305060));
  EXPECT_TRUE(SameColor(pixel(4, 8), 0xFF182830));

  // A disabled stage ends the chain even though later stages are set, so the result is what stage
  // 1 left.
  state.stages[2].color.op = StageOp::Disable;
  draw(quad(whole, 0xFF001000));
  EXPECT_TRUE(SameColor(pixel(), 0xFF101000));
}

// Pure red has a luminance of 0.299 × 255 = 76, or 0x4C. At strength 0.5 each channel goes halfway
// there: red (255 + 76) / 2 = 0xA6, green and blue 76 / 2 = 0x26.
TEST_F(GfxPixels, GreyscaleFadesToLuminanceAndKeepsAlpha) {
  device->set_target(gfx::Texture::create({.size = screen, .render_target = true}));
  state.textures[0] = texture_of({1, 1}, {0xC0FF0000});
  for (const auto& [strength, result] : {std::pair(1.0f, 0xC04C4C4Cu), {0.5f, 0xC0A62626}}) {
    state.greyscale = {true, strength};
    draw(quad(whole));
    EXPECT_TRUE(SameColor(pixel(), result));
  }
}

TEST_F(GfxPixels, AddressesBeyondTheEdge) {
  state.textures[0] = texture_of({2, 1}, {red, green});
  state.samplers[0].border_color = blue;
  auto twice = quad({0, 0, 4, 1});
  // Corners 1 and 3 are the right ones. Four pixels now span u = 0 to 2 and sample at 0.25, 0.75,
  // 1.25 and 1.75, so the last two lie beyond the edge; Mirror folds 1.25 back to 0.75, which is
  // green.
  twice[1].u = twice[3].u = 2;
  const std::pair<Address, std::vector<uint32_t>> cases[] = {{Address::Wrap, {red, green, red, green}},
                                                             {Address::Mirror, {red, green, green, red}},
                                                             {Address::Clamp, {red, green, green, green}},
                                                             {Address::Border, {red, green, blue, blue}}};
  for (const auto& [address, row] : cases) {
    state.samplers[0].address_u = address;
    draw(twice);
    EXPECT_EQ(device->back_buffer()->read().cropped({0, 0, 4, 1}), platform::Image({4, 1}, row));
  }
}

// Zero levels asks for the whole chain: 32, 16, 8, 4, 2 and 1 make six. Drawn over 16 pixels, the
// texture shrinks by two, which calls for level 1, the green one; without a mip filter level 0 is
// used.
TEST_F(GfxPixels, UsesSmallerLevelsOnlyWithAMipFilter) {
  state.textures[0] = gfx::Texture::create({.size = {32, 32}, .levels = 0});
  EXPECT_EQ(state.textures[0]->description().levels, 6);
  state.textures[0]->fill(red);
  state.textures[0]->fill(green, {.level = 1});
  const std::pair<Sampler, uint32_t> cases[] = {
      {{Filter::Linear, Filter::Linear, Filter::None}, red},
      {{Filter::Point, Filter::Point, Filter::Point}, green},
      {{.min_filter = Filter::Anisotropic, .mip_filter = Filter::Linear, .max_anisotropy = 4}, green}};
  for (const auto& [sampler, result] : cases) {
    state.samplers[0] = sampler;
    draw(quad(whole));
    EXPECT_TRUE(SameColor(pixel(), result, 8));
  }
}

// The three texels have alphas one step below, at and one step above the reference, and each
// pattern marks with # the pixels that must be drawn.
TEST_F(GfxPixels, AlphaTestComparesWholeSteps) {
  const std::pair<Compare, std::string_view> cases[] = {{Compare::Never, "..."},        {Compare::Less, "#.."},
                                                        {Compare::Equal, ".#."},        {Compare::LessEqual, "##."},
                                                        {Compare::Greater, "..#"},      {Compare::NotEqual, "#.#"},
                                                        {Compare::GreaterEqual, ".##"}, {Compare::Always, "###"}};
  state.textures[0] = texture_of({3, 1}, {0x5FFFFFFF, 0x60FFFFFF, 0x61FFFFFF});
  for (const auto& [compare, pattern] : cases) {
    clear();
    state.alpha_test = {true, compare, 0x60};
    draw(quad({0, 0, 3, 1}));
    for (int x = 0; x < 3; ++x) EXPECT_EQ(pixel(x, 0) == argb::white, pattern[x] == '#') << pattern;
  }
}

// The largest alpha is 255. A reference cut to eight bits would turn 256 into 0 and let everything
// pass.
TEST_F(GfxPixels, NoAlphaReachesAReferenceOf256) {
  state.alpha_test = {true, Compare::GreaterEqual, 256};
  draw(quad(whole));
  EXPECT_EQ(pixel(), argb::black);
}

// Alpha 1 passes on the left and alpha 0 fails on the right. The depth comparison then fails
// everywhere, so no colour is written and the left half alone gets 255 in its stencil. In the
// second draw 254 >= 255 fails on the left, which stays black. D16 has no stencil, so there both
// halves turn green.
TEST_F(GfxPixels, OnlyPixelsThatPassTheAlphaTestMarkTheStencil) {
  for (const auto& [format, masked] : {std::pair(Format::D24S8, argb::black), {Format::D16, green}}) {
    device->reset({.size = screen, .depth_format = format});
    clear();
    {
      // These three settings go back to their former values at the end of the block, so the second
      // draw is judged by the stencil alone.
      const Scoped texture(state.textures[0], texture_of({2, 1}, {0x01FFFFFF, 0x00FFFFFF}));
      const Scoped test(state.alpha_test, {true, Compare::Greater, 0});
      const Scoped depth(state.depth.compare, Compare::Never);
      state.stencil = {.enabled = true, .depth_fail = StencilOp::Replace, .reference = 255};
      draw(quad(whole));
    }
    state.stencil = {.enabled = true, .compare = Compare::GreaterEqual, .reference = 254};
    draw(quad(whole, green));
    EXPECT_EQ(pixel(4, 8), masked);
    EXPECT_EQ(pixel(12, 8), green);
  }
}

// Colours run from black on the left to white on the right; the right edge lies four times as far as the left in the
// second half. The middle of pixel 8 is 17/32 of the way across.
TEST_F(GfxPixels, ScreenVerticesInterpolateForTheirDepths) {
  const auto gradient = [](const math::Rect& area, float right_rhw) {
    auto corners = quad(area, argb::black);
    for (const int right : {1, 3})
      corners[right] = {corners[right].x, corners[right].y, 0, right_rhw, argb::white, 1, 0};
    return corners;
  };
  constexpr math::Rect top{0, 0, 16, 8}, bottom{0, 8, 16, 16};
  constexpr uint32_t straight = 0xFF878787;  // 17/32
  constexpr uint32_t deeper = 0xFF383838;    // 17/32 × 1/4 / (15/32 + 17/32 × 1/4)
  // Both orders are drawn, so that anything a quad with equal depths leaves behind for the next
  // one, or the reverse, would show.
  for (const bool unit_first : {true, false}) {
    clear();
    if (unit_first) draw(gradient(top, 1));
    draw(gradient(bottom, 0.25f));
    if (!unit_first) draw(gradient(top, 1));
    EXPECT_TRUE(SameColor(pixel(8, 4), straight)) << unit_first;
    EXPECT_TRUE(SameColor(pixel(8, 12), deeper)) << unit_first;
  }
}

// The triangle reaches far beyond the target, where the rasteriser cuts it. Texel (x, y), each of a scattered colour,
// lies on pixel (x, y).
TEST_F(GfxPixels, ATriangleCutAtTheEdgesKeepsItsTextureInPlace) {
  constexpr int size = 256;
  std::vector<uint32_t> texels(size * size);
  // Neighbouring texels differ strongly, so a slip by a single texel is noticed.
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = argb::black | static_cast<uint32_t>(i * 0x9E3779B1u >> 8);
  state.textures[0] = texture_of({size, size}, texels);
  device->set_target(Texture::create({.size = {size, size}, .render_target = true}));
  state.viewport = {0, 0, size, size};
  // The shift by half a pixel puts the middle of pixel x on the middle of texel x.
  const auto at = [](float x, float y) {
    return ScreenVertex{x - 0.5f, y - 0.5f, 0, 1, argb::white, x / size, y / size};
  };
  const std::array corners{at(-size, -3), at(2 * size, 20.2f), at(40.1f, 2 * size)};
  EXPECT_EQ(device->draw(Primitive::Triangles, corners), platform::Result::Ok);
  const platform::Image drawn = device->target()->read();
  // The sampled rows start at 30 because the triangle's upper edge slopes down to about y = 12 at
  // the right side of the target; every sampled pixel is inside.
  for (const int x : {0, 70, 130, 255}) {
    for (const int y : {30, 100, 255}) EXPECT_EQ(drawn.at(x, y), texels[y * size + x]) << x << ", " << y;
  }
}

// A depth slightly below 0 is still drawn, while 1.5 is dropped as long as the depth test is on.
TEST_F(GfxPixels, DepthCutsScreenVerticesOffOnlyBeyondTheFarPlaneAndUnderTheTest) {
  draw(quad(whole, red, -1e-5f));
  EXPECT_EQ(pixel(), red);
  clear();
  draw(quad(whole, green, 1.5f));
  EXPECT_EQ(pixel(), argb::black);
  state.depth.test = false;
  draw(quad(whole, green, 1.5f));
  EXPECT_EQ(pixel(), green);
}

}  // namespace
}  // namespace gfx
