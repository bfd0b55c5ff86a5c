/*
 * Sets up the seeded, fixed-camera scene that effect tests share, and reads back the particles,
 * effect counts and pixels it produces.
 */
#include "effect/support/effect_test.h"

#include "device/graphics/camera.h"
#include "device/graphics/state/drawing_states.h"
#include "effect/list/effect_list.h"
#include "effect/list/effect_pass.h"
#include "effect/list/effect_slots.h"
#include "effect/particle/batcher.h"
#include "effect/particle/billboard_camera.h"
#include "platform/math/angle.h"
#include "platform/math/convert.h"
#include "vlib/random/shared_random.h"

void RunEffects(double seconds, double step) {
  // Rounding keeps a quotient such as 2.9999 from losing a step.
  for (int steps = math::round_to_even(seconds / step); steps > 0; --steps) UpdateAllEffects(step);
}

std::vector<const CBillboard*> ParticlesIn(Slot slot) {
  std::vector<const CBillboard*> particles;
  // A slot without a batcher gives an empty list, and empty places in a batcher are skipped.
  if (const CVertexMgr* batcher = vertexMgrs.at(EffectType(slot))) {
    for (const auto& particle : batcher->Billboards()) {
      if (particle) particles.push_back(particle.get());
    }
  }
  return particles;
}

int LiveEffectCount() {
  int count = 0;
  for (int type = 0; type < effect_type_count; ++type) count += EffectList().LiveCount(type);
  return count;
}

EffectTest::EffectTest() : GraphicsTest({100, 100}) {
  velmo::shared_random() = velmo::random_t(1);
  D3D_SetProjectionMatrix(math::half_pi, 1, 1, 1000);
  LookFrom({0, 0, -10});
}

// The effect list outlives the fixture, so it is emptied for the next test.
EffectTest::~EffectTest() { ClearAllEffects(); }

void EffectTest::LookFrom(math::Vector3 eye, math::Vector3 up) {
  D3D_SetViewMatrix(eye, {}, up);
  // Billboards have a camera of their own, which has to follow each change of the view.
  UpdateBillboardCamera();
}

platform::Image EffectTest::DrawPass(Slot slot, gfx::Cull cull) {
  // Held until the screen has been captured.
  const velmo::graphic::scene_state_t scene;
  const gfx::Scoped culling(D3D_State().cull, cull);
  ClearScreen();
  DrawEffectPass(EffectType(slot));
  return CaptureScreen();
}
