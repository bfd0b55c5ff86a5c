#pragma once

#include <vector>

#include "device/support/graphics_test.h"
#include "effect/list/slot.h"
#include "effect/particle/billboard.h"
#include "platform/gfx/render_states.h"
#include "platform/math/vector.h"

/// Updates the effect list until `seconds` more have passed. A new effect's first update takes one of the steps.
void RunEffects(double seconds, double step = 0.01);

/// Those of a slot's batcher, in its order.
std::vector<const CBillboard*> ParticlesIn(Slot slot);

int LiveEffectCount();

/// A black screen of 100 × 100 pixels, and a camera 10 units in front of the origin that looks along +z. In the plane
/// z = 0 a unit is 5 pixels, and the origin is the pixel (50, 50). The generator starts from a fixed seed.
class EffectTest : public GraphicsTest {
 protected:
  EffectTest();
  ~EffectTest() override;

  static void LookFrom(math::Vector3 eye, math::Vector3 up = {0, 1, 0});

  /// Clears the screen and draws one pass, alpha-blended, with the faces culled as the scenes' effect passes have them:
  /// none.
  static platform::Image DrawPass(Slot slot, gfx::Cull cull = gfx::Cull::None);
};
