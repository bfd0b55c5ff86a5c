/*
 * Checks that a frame of guarded textured quads makes no heap allocation once the first frames
 * have run.
 */
#include "device/graphics/state/drawing_states.h"
#include "device/graphics/state/guards.h"
#include "device/support/allocations.h"
#include "device/support/graphics_test.h"

namespace velmo::graphic {
namespace {

struct SteadyFrame : GraphicsTest {
  SteadyFrame() : GraphicsTest({256, 256}) {}
};

TEST_F(SteadyFrame, GuardedTexturedQuadsAllocateNothingOnceWarm) {
  const Ref<D3DTexture> texture = TextureOf(platform::Image({16, 16}, 0x80FF8040));
  constexpr int quads = 2'000, edge = 16;
  const auto frame = [&] {
    const flat_state_t flat;
    for (int i = 0; i < quads; ++i) {
      const scoped_texture_t bound(0, texture.get());
      const gfx::Scoped blend(D3D_State().blend, {.enabled = true, .color = gfx::alpha_blending});
      const gfx::Scoped depth(D3D_State().depth.test, false);
      // The remainders keep every quad inside the 256-pixel screen.
      texture->Draw({i * 37 % (256 - edge), i * 11 % (256 - edge), edge, edge});
    }
    // Brings the work to an end inside the measured frame instead of leaving it to a later one.
    D3D_Device()->finish();
  };
  // A direct call of operator new is used because the compiler may leave out a new expression
  // whose result is not needed.
  ASSERT_EQ(AllocationsOf([] { ::operator delete(::operator new(1)); }), 1)
      << "The count sees this thread's allocations.";
  // A software driver compiles its shaders over the first frames, and allocates as it does.
  frame();
  frame();
  EXPECT_EQ(AllocationsOf(frame), 0);
}

}  // namespace
}  // namespace velmo::graphic
