/*
 * Times whole frames of particles, first against bare quads in the same places and then against a
 * smaller swarm, which shows whether the cost of one particle grows with their number. Swarm fills
 * the effect list, which is shared and not its own, and then plays frames from it, so fill has to
 * come before frame.
 */
#include <vector>

#include "benchmark.h"
#include "device/graphics/camera.h"
#include "device/graphics/state/drawing_states.h"
#include "device/graphics/state/guards.h"
#include "device/support/graphics_test.h"
#include "effect/kit/kit.h"
#include "effect/list/effect_list.h"
#include "effect/list/effect_pass.h"
#include "platform/bare_gl.h"

namespace {

using namespace efEffect;
using bench::BareGl;
using bench::screen_size;

constexpr int edge = 16;

// Scatters the squares in a fixed pattern, the same for both sides. The remainders keep each one
// wholly on the screen: index 28 gives x = 1036 % 1008 = 28 and y = 308.
math::Rect place_of(int index) {
  return math::Rect::at({index * 37 % (screen_size.width - edge), index * 11 % (screen_size.height - edge)},
                        {edge, edge});
}

/// Particles with three tracks each, under a camera for which a world unit is a pixel.
class Swarm {
 public:
  // The eye stands height / 2 = 288 units from the plane z = 0. With a right angle of view it sees
  // 288 units up and down, 576 units for 576 pixels.
  Swarm() {
    const float width = screen_size.width, height = screen_size.height;
    folder_.write("bmp\\effect\\dot.png", PngFile(platform::Image(BareGl::texture_size, 0x80FF8040)));
    D3D_SetViewMatrix({width / 2, -height / 2, -height / 2}, {width / 2, -height / 2, 0}, Up());
    D3D_SetProjectionMatrix(half_pi, width / height, 1, 1000);
  }
  // The body runs before the members are destroyed, so the effects go while the device and the
  // folder still exist.
  ~Swarm() { ClearAllEffects(); }

  void fill(int count) {
    constexpr double for_ever = 1e9;
    constexpr float half = edge / 2, part = float{edge} / BareGl::texture_size.width;
    ClearAllEffects();
    for (int i = 0; i < count; ++i) {
      // World y points up and screen y down, hence the minus below. The position is the centre: a
      // square at left 28 gets x = 28 + 8 = 36.
      const math::RectF place = math::RectF::from(place_of(i));
      Quad("dot", Slot::Blended, for_ever)
          .at({place.left + half, -place.top - half, 0})
          .size(half)
          .uv({0, 0, part, part})
          .move_by(Up())
          .swell(2, EaseSqrt)
          .fade()
          .on_top();
    }
  }

  void frame() {
    const velmo::graphic::scene_state_t scene;
    const velmo::graphic::scoped_filter_t filter(gfx::Filter::Point);
    UpdateAllEffects(1.0 / 60);
    DrawEffectPass(EffectType(Slot::Blended));
    D3D_Device()->finish();
  }

  /// For each particle.
  double time_with(int count) {
    fill(count);
    return bench::best_time([&] { frame(); }) / count;
  }

 private:
  GameFolder folder_;
  HeadlessGraphics graphics_{screen_size};
};

bench::Timings compare_with_bare_quads() {
  // Must not exceed the 16,384 quads that draw_together accepts.
  constexpr int count = 10'000;
  std::vector<bench::Quad> quads;
  for (int i = 0; i < count; ++i)
    quads.push_back(bench::make_quad(place_of(i), float{edge} / BareGl::texture_size.width));
  BareGl bare;
  Swarm swarm;
  swarm.fill(count);
  return bench::compare([&] { swarm.frame(); }, [&] { bare.draw_together(quads); });
}

const bench::Benchmark drawn{"10,000 particles, updated and drawn", "bare OpenGL", 1.5, compare_with_bare_quads};

const bench::Benchmark linear{"One of 100,000 particles", "one of 1,000", 1.2, [] {
                                Swarm swarm;
                                // Braces evaluate from left to right: the large swarm is timed
                                // first, and the second fill clears it.
                                return bench::Timings{swarm.time_with(100'000), swarm.time_with(1'000)};
                              }};

}  // namespace
