/*
 * Draws small shapes and pictures through the device and compares what is read back with images
 * worked out by hand. The tests change the fixture's shared state, clear and draw, then read the
 * back buffer, a target or a texture. Draws may wait in a batch, so several tests change a
 * texture, a buffer or the state right after a draw to prove that the earlier draw still shows
 * what held when it was made.
 */
#include "platform/gfx/device.h"

#include <thread>

#include "platform/gfx/lines.h"
#include "platform/support/gfx_test.h"

namespace gfx {
namespace {

using platform::Image;
using platform::Result;
using GfxDevice = GfxTest;

// The fixed seed gives the same picture on each run. Neighbouring pixels differ, so a picture
// shifted by a pixel or blended with its neighbours fails the comparison.
Image noise(math::Size size) {
  Image picture(size);
  uint32_t seed = 1;
  // The seed wraps at 32 bits and goes on without the alpha mask, which is applied to the pixel
  // alone.
  for (uint32_t& pixel : picture.pixels()) pixel = (seed = seed * 1664525 + 1013904223) | argb::alpha_mask;
  return picture;
}

// The right and bottom of the area lie outside it: {2, 3, 6, 5} fills columns 2 to 5 and rows 3
// and 4.
Image black_with(math::Size size, const math::Rect& area, uint32_t color) {
  Image picture(size, argb::black);
  picture.fill(area, color);
  return picture;
}

TEST_F(GfxDevice, ShowsATexturePixelForPixelThroughATargetAndOnTheDisplay) {
  const Image picture = noise({13, 7});
  const auto target = Texture::create({.size = picture.size(), .render_target = true});
  for (const Filter filter : {Filter::Point, Filter::Linear}) {
    // Linear filtering gives the same picture as point sampling only if each pixel's centre meets
    // a texel's centre.
    state.samplers[0].set_filter(filter);
    state.textures[0] = Texture::create({.size = picture.size()});
    state.textures[0]->write(picture);
    device->set_target(target);
    clear();
    draw(quad(picture.bounds()));

    // The target is read as a texture next, so drawing goes back to the back buffer first.
    device->set_target(nullptr);
    state.textures[0] = target;
    clear();
    draw(quad(picture.bounds().moved_by({2, 3})));
    ASSERT_EQ(device->present(), Result::Ok);

    Image expected(screen, argb::black);
    expected.paste(picture, {2, 3});
    EXPECT_EQ(device->back_buffer()->read(), expected);
    EXPECT_EQ(display->presented(), expected);
  }
}

TEST_F(GfxDevice, AnEdgeThroughPixelCentresKeepsTheTopAndLeftOnes) {
  // Whole coordinates are pixel centres here. The left edge at 2 and the top edge at 3 take the
  // pixels they run through, the right edge at 6 and the bottom edge at 5 do not, which leaves 4
  // by 2 pixels.
  const ScreenColorVertex corners[] = {{2, 3, 0, 1, red}, {6, 3, 0, 1, red}, {2, 5, 0, 1, red}, {6, 5, 0, 1, red}};
  draw(corners);
  EXPECT_EQ(device->back_buffer()->read(), black_with(screen, {2, 3, 6, 5}, red));
}

TEST_F(GfxDevice, ViewportAndScissorCountFromTheTopLeftAndLimitClears) {
  state.viewport = Viewport::over({2, 1, 10, 6});
  // The quad's coordinates count from the screen's corner, not the viewport's. It reaches past the
  // viewport at the top and right, so {4, 1, 10, 4} is left of it.
  draw(quad({4, 0, 16, 4}, red));
  EXPECT_EQ(device->back_buffer()->read(), black_with(screen, {4, 1, 10, 4}, red));

  // Viewport and scissor limit the clear together: {2, 1, 10, 6} cut by {0, 0, 11, 5} is {2, 1,
  // 10, 5}. The empty colour mask does not hold a clear back.
  state.scissor = {true, {0, 0, 11, 5}};
  state.color_mask = ColorMask::none();
  clear(blue);
  EXPECT_EQ(device->back_buffer()->read(), black_with(screen, {2, 1, 10, 5}, blue));
}

TEST_F(GfxDevice, JoinsDrawsUntilTheStateOrATextureChanges) {
  state.textures[0] = texture_of({1, 1}, {red});
  for (int x = 0; x < 4; ++x) {
    // The culling changes around each draw, but all four draws see the same state, so they must
    // still join into one batch.
    const Scoped cull(state.cull, Cull::None);
    draw(quad({x, 0, x + 1, 1}));
  }
  // The four quads drawn before must keep the red texel, even if they are still waiting in a batch
  // when the texture is filled.
  state.textures[0]->fill(green);
  draw(quad({4, 0, 5, 1}));
  state.textures[0] = nullptr;
  draw(quad({5, 0, 6, 1}, blue));

  EXPECT_EQ(device->back_buffer()->read().cropped({2, 0, 6, 1}), Image({4, 1}, {red, red, green, blue}));
  EXPECT_EQ(device->statistics().draws, 6u);
  EXPECT_EQ(device->statistics().batches, 3u);
}

TEST_F(GfxDevice, StreamsMoreVerticesThanItsBufferHolds) {
  // The 25600 quads cover the same 256 pixels a hundred times. The last round starts at 256 * 99 =
  // 25344, so pixel i must end as 25344 + i; vertices lost or overwritten on the way would leave
  // another number.
  for (int i = 0; i < 256 * 100; ++i) draw(quad(math::Rect::at({i % 16, i / 16 % 16}, {1, 1}), argb::black | i));
  const Image picture = device->back_buffer()->read();
  for (uint32_t i = 0; i < 256; ++i) ASSERT_EQ(picture.pixels()[i], argb::black | (256 * 99 + i));
}

TEST_F(GfxDevice, DrawsBuffersAsLastEditedAndRefusesStrayIndices) {
  VertexBuffer vertices(quad(whole, red));
  IndexBuffer indices({0, 1, 2, 2, 1, 3});
  device->draw(Primitive::TriangleStrip, vertices);
  // The strip was drawn before this edit and must stay red where nothing covers it later.
  for (ScreenVertex& vertex : vertices.edit_as<ScreenVertex>()) vertex.color = green;
  // The range is a first index and a count: indices 3 to 5 name vertices 2, 1 and 3, the lower
  // right triangle. Pixel (1, 1) therefore keeps the red of the strip.
  device->draw(Primitive::Triangles, vertices, indices, Range{3, 3});
  EXPECT_EQ(pixel(1, 1), red);
  EXPECT_EQ(pixel(14, 14), green);

  constexpr uint16_t upper_left[] = {0, 1, 2}, stray[] = {0, 1, 4};
  device->draw(Primitive::Triangles, quad(whole, blue), upper_left);
  EXPECT_EQ(pixel(1, 1), blue);

  EXPECT_EQ(device->draw(Primitive::Triangles, quad(whole), stray), Result::InvalidCall);
  // Three vertices from the third on would need a fifth, and the buffer holds four.
  EXPECT_EQ(device->draw(Primitive::Triangles, vertices, Range{2, 3}), Result::InvalidCall);
  // This buffer has been drawn from before, so its indices must be checked again after an edit.
  indices.edit()[0] = 4;
  EXPECT_EQ(device->draw(Primitive::Triangles, vertices, indices), Result::InvalidCall);
}

TEST_F(GfxDevice, TexturesKeepWhatTheirFormatCanHold) {
  const struct {
    Format format;
    // For R5G6B5, 0x00FF0084 has red 255, which becomes 31, and blue 132, which becomes 16, stored
    // as 31 << 11 | 16 = 0xF810. Read back, 16 widens to 132 again and the missing alpha reads as
    // 255, so 0xFFFF0084 is shown.
    uint32_t written, stored, shown;
  } cases[] = {{Format::A8R8G8B8, 0x80402010, 0x80402010, 0x80402010},
               {Format::A4R4G4B4, 0x88442211, 0x8421, 0x88442211},
               {Format::R5G6B5, 0x00FF0084, 0xF810, 0xFFFF0084},
               {Format::A1R5G5B5, 0x7F00FF00, 0x03E0, 0x0000FF00},
               {Format::X8R8G8B8, 0x00123456, 0x123456, 0xFF123456},
               {Format::A8L8, 0x40808080, 0x4080, 0x40808080},
               {Format::A4L4, 0x33FFFFFF, 0x3F, 0x33FFFFFF},
               {Format::R16F, 0xFFFF0000, 0x3C00, 0xFFFFFFFF},
               {Format::R32F, 0xFF000000, 0, 0xFF00FFFF}};
  device->set_target(Texture::create({.size = screen, .render_target = true}));
  for (const auto& c : cases) {
    state.textures[0] = Texture::create({.size = {3, 3}, .format = c.format});
    // The texture is drawn once before the write, so the second draw shows whether a change
    // reaches a texture already in use.
    draw(quad(whole));
    state.textures[0]->write(Image({1, 1}, c.written), {1, 1});
    draw(quad(whole));
    EXPECT_TRUE(SameColor(pixel(), c.shown, 0));

    // Formats of one or two bytes fill only the low bytes, so the rest must start as zero.
    uint32_t stored = 0;
    std::ranges::copy(state.textures[0]->lock({1, 1, 2, 2}).row(0), reinterpret_cast<uint8_t*>(&stored));
    EXPECT_EQ(stored, c.stored);
    EXPECT_TRUE(SameColor(state.textures[0]->read().at(1, 1), c.shown, 0));
  }
}

TEST_F(GfxDevice, RefusesImpossibleTexturesAndTargets) {
  EXPECT_FALSE(Texture::create({.size = {0, 4}}));
  EXPECT_FALSE(Texture::create({.size = {max_texture_size + 1, 4}}));
  EXPECT_FALSE(Texture::create({.size = {4, 4}, .format = Format::D16}));
  // The faces of a cube are square, which 4 by 2 is not.
  EXPECT_FALSE(Texture::create({.size = {4, 2}, .cube = true}));
  EXPECT_EQ(device->set_target(Texture::create({.size = {4, 4}})), Result::InvalidCall);
  EXPECT_EQ(device->reset({.size = {0, 0}}), Result::InvalidCall);
}

TEST_F(GfxDevice, TexturesComeAndGoOnOtherThreads) {
  for (const uint32_t color : {red, green, blue}) {
    // The thread is joined before the draw, so nothing runs at once. The assignment also drops the
    // state's hold on the previous texture on that thread.
    std::jthread([&] { state.textures[0] = texture_of({1, 1}, {color}); }).join();
    draw(quad(whole));
    EXPECT_EQ(pixel(), color);
  }
}

TEST_F(GfxDevice, CopiesStretchAndMixWithWritesAndDraws) {
  device->back_buffer()->fill(blue);
  draw(quad({0, 0, 8, 8}, red));
  const auto small = Texture::create({.size = {3, 2}});
  small->fill(green);
  // The empty scissor would stop any draw, but it must hold back neither the red quad drawn before
  // it nor the copy.
  state.scissor = {true, {}};
  // The 16 by 16 screen shrinks to 2 by 2: its upper left quarter is red, the other three are
  // blue. The third column keeps its green until the write below.
  ASSERT_EQ(device->copy(*device->back_buffer(), whole, *small, {0, 0, 2, 2}), Result::Ok);
  small->write(Image({1, 1}, argb::white), {2, 1});
  EXPECT_EQ(small->read(), Image({3, 2}, {red, blue, green, blue, blue, argb::white}));
  EXPECT_EQ(device->copy(*device->back_buffer(), whole, *small, {0, 0, 4, 2}), Result::InvalidCall);

  const auto fresh = Texture::create({.size = {3, 2}, .render_target = true});
  // The target has never been drawn to or cleared. The copied pixel lands at (1, 1), the fifth in
  // reading order.
  ASSERT_EQ(device->copy(*device->back_buffer(), {0, 0, 1, 1}, *fresh, {1, 1, 2, 2}), Result::Ok);
  EXPECT_EQ(fresh->read(), Image({3, 2}, {0, 0, 0, 0, red, 0})) << "zeros where nothing was copied";
}

TEST_F(GfxDevice, FillsATargetWhereItIsDrawnWithWhatItsFormatKeepsWhateverTheState) {
  const auto target = Texture::create({.size = {4, 2}, .format = Format::R5G6B5, .render_target = true});
  device->set_target(target);
  draw(quad({0, 0, 4, 2}, red));
  state.scissor = {true, {0, 0, 1, 1}};
  state.color_mask = ColorMask::none();
  // The scissor and colour mask set above would leave the red in place if the fill obeyed them.
  device->fill(*target, 0x00FF0084);
  draw(quad({0, 0, 1, 1}, blue));  // The state holds again for the draws that follow.
  EXPECT_EQ(target->read(), Image({4, 2}, 0xFFFF0084));

  const auto kept_in_memory = Texture::create({.size = {4, 2}, .format = Format::R5G6B5});
  device->fill(*kept_in_memory, 0x00FF0084);
  EXPECT_EQ(kept_in_memory->read(), target->read());
}

TEST_F(GfxDevice, ATargetLargerThanTheDepthBufferIsDepthTestedAllOver) {
  const auto large = Texture::create({.size = {64, 40}, .render_target = true});
  device->set_target(large);
  clear();
  // The target is 64 by 40 and the screen 16 by 16. The farther green quad must fail the depth
  // test everywhere, also beyond the screen's size.
  draw(quad(large->bounds(), red, 0.3f));
  draw(quad(large->bounds(), green, 0.6f));
  EXPECT_EQ(large->read(), Image(large->size(), red));
}

TEST_F(GfxDevice, LossRefusesPresentsAndAResetWipesTargetsAndState) {
  const auto kept = texture_of({1, 1}, {green});
  const auto target = Texture::create({.size = screen, .render_target = true});
  device->set_target(target);
  state.textures[0] = kept;
  draw(quad(whole));

  device->lose();
  // While the device is lost, a clear has no effect: the target still reads green below.
  clear(blue);
  EXPECT_EQ(device->present(), Result::DeviceLost);
  EXPECT_EQ(device->reset({.size = screen}), Result::DeviceLost);
  EXPECT_EQ(target->read().at(0, 0), green);
  device->allow_reset();
  EXPECT_EQ(device->status(), Result::DeviceNotReset);

  ASSERT_EQ(device->reset({.size = {8, 4}, .vsync = false}), Result::Ok);
  EXPECT_EQ(display->swap_interval(), 0);
  EXPECT_EQ(target->read().at(0, 0), argb::transparent);
  EXPECT_EQ(state.viewport, Viewport::over({0, 0, 8, 4}));
  EXPECT_FALSE(state.textures[0]);
  // Unlike the target, this texture keeps its contents through the reset and only has to be set
  // again.
  state.textures[0] = kept;
  draw(quad({0, 0, 8, 4}));
  EXPECT_EQ(device->present(), Result::Ok);
  // The 8 by 4 back buffer is shown over the whole display.
  EXPECT_EQ(display->presented(), Image(screen, green));
}

// A display that rasterises nothing leaves the back buffer and the targets drawn anew each frame as they were, and what
// the game keeps in other targets is drawn.
TEST_F(GfxDevice, WithoutRasterisingDropsOnlyTheDrawingThatTheNextFrameDrawsAgain) {
  const auto kept = Texture::create({.size = screen, .render_target = true});
  const auto each_frame = Texture::create({.size = screen, .render_target = true});
  each_frame->set_redrawn_each_frame(true);
  // The null target stands for the back buffer.
  const TexturePtr targets[] = {nullptr, kept, each_frame};
  for (const TexturePtr& target : targets) {
    device->set_target(target);
    clear(red);
  }
  display->set_rasterising(false);
  for (const TexturePtr& target : targets) {
    device->set_target(target);
    clear(green);
    draw(quad({0, 0, 8, 8}, blue));
  }
  EXPECT_EQ(device->present(), Result::Ok);
  EXPECT_EQ(device->back_buffer()->read(), Image(screen, red));
  EXPECT_EQ(display->presented(), Image(screen, red));
  EXPECT_EQ(each_frame->read(), Image(screen, red));
  Image drawn(screen, green);
  drawn.fill({0, 0, 8, 8}, blue);
  EXPECT_EQ(kept->read(), drawn);

  display->set_rasterising(true);
  device->set_target(each_frame);
  clear(green);
  EXPECT_EQ(each_frame->read(), Image(screen, green));
}

TEST_F(GfxDevice, AnOutlineOnWholePixelsIsCrispAndCoversEachCornerOnce) {
  const math::Vector2 outline[] = {{2, 2}, {9, 2}, {9, 6}, {2, 6}, {2, 2}};
  state.textures[0] = texture_of({1, 1}, {blue});
  const State before = state;
  // The colour is half transparent, so a corner covered twice would come out near 0xC0 instead of
  // 0x80. The blue texture bound above must not tint the line.
  draw_polyline(*device, outline, 0x80FF0000);
  EXPECT_TRUE(state == before);

  Image expected = black_with(screen, {2, 2, 10, 7}, 0xFF800000);
  expected.fill({3, 3, 9, 6}, argb::black);
  const Image drawn = device->back_buffer()->read();
  for (size_t i = 0; i < drawn.pixels().size(); ++i)
    EXPECT_TRUE(SameColor(drawn.pixels()[i], expected.pixels()[i])) << i;
}

TEST_F(GfxDevice, ALineInSpaceIsSharedBetweenRowsCutAtTheNearPlaneAndDepthTested) {
  // At x = 13 the line has a depth of about 0.56, behind this quad's 0.1, so the quad stays blue
  // there.
  draw(quad({12, 0, 16, 16}, blue, 0.1f));
  const math::Vector3 line[] = {{-1, 1.0f / 16, -0.25f}, {1, 1.0f / 16, 0.75f}};  // Along y = 7.5, visible from x = 4.
  draw_polyline(*device, line, math::Matrix::identity(), red);
  EXPECT_TRUE(SameColor(pixel(8, 7), 0xFF800000));
  EXPECT_TRUE(SameColor(pixel(8, 8), 0xFF800000));
  EXPECT_EQ(pixel(2, 8), argb::black);
  EXPECT_EQ(pixel(13, 8), blue);
}

}  // namespace
}  // namespace gfx
