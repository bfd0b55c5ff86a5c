/*
 * Times quads drawn through gfx::Device, with states set and restored around each of them, against
 * the same quads in bare OpenGL. The three benchmarks share compare_quads and differ in the quads
 * and in whether the textures alternate.
 */
#include <array>
#include <span>
#include <vector>

#include "benchmark.h"
#include "platform/bare_gl.h"
#include "platform/gfx/device.h"
#include "platform/gfx/headless_display.h"

namespace {

using bench::BareGl;
using bench::Quad;

std::vector<Quad> small_quads() {
  constexpr int count = 10'000, edge = 16;
  std::vector<Quad> quads;
  for (int i = 0; i < count; ++i) {
    // The remainders keep each 16-pixel square inside the screen: x stays below 1008 and y below
    // 560.
    const math::Point origin{i * 37 % (bench::screen_size.width - edge), i * 11 % (bench::screen_size.height - edge)};
    quads.push_back(bench::make_quad(math::Rect::at(origin, {edge, edge}), float{edge} / BareGl::texture_size.width));
  }
  return quads;
}

gfx::TexturePtr translucent_texture() {
  auto texture = gfx::Texture::create({.size = BareGl::texture_size});
  texture->fill(0x80FF8040);
  return texture;
}

bench::Timings compare_quads(std::span<const Quad> quads, bool alternate) {
  BareGl bare;
  // Locals are destroyed in reverse order: the textures first, then the device, then the display
  // it was created on.
  const auto display = gfx::HeadlessDisplay::create(bench::screen_size);
  const auto device = gfx::Device::create(*display, {.size = bench::screen_size});
  const std::array textures{translucent_texture(), translucent_texture()};
  gfx::State& state = device->state();

  const auto draw_guarded = [&] {
    for (size_t i = 0; i < quads.size(); ++i) {
      // The four guards end with each turn of the loop, so their setting and restoring is part of
      // the figure, even where the next quad wants the same states.
      const gfx::Scoped depth(state.depth.test, false);
      const gfx::Scoped blend(state.blend, {.enabled = true, .color = gfx::alpha_blending});
      const gfx::Scoped alpha(state.stages[0].alpha.op, gfx::StageOp::Modulate);
      // Takes turns by i % 2 as draw_each does, so both sides switch textures equally often.
      const gfx::Scoped texture(state.textures[0], textures[alternate ? i % 2 : 0]);
      device->draw(gfx::Primitive::TriangleStrip, quads[i]);
    }
    // Waits inside the timed call, as the bare side does with glFinish.
    device->finish();
  };
  return bench::compare(draw_guarded, [&] { bare.draw_each(quads, alternate); });
}

const bench::Benchmark alike{"10,000 small guarded quads", "bare OpenGL", 1.3,
                             [] { return compare_quads(small_quads(), false); }};

// No two of these draws can be joined.
const bench::Benchmark unlike{"10,000 small guarded quads, textures alternating", "bare OpenGL", 1.3,
                              [] { return compare_quads(small_quads(), true); }};

const bench::Benchmark filling{"One full-screen blended quad", "bare OpenGL", 1.3, [] {
                                 // The span points at this local, which outlives the comparison.
                                 const Quad quad = bench::make_quad(math::Rect::at({}, bench::screen_size));
                                 return compare_quads({&quad, 1}, false);
                               }};

}  // namespace
