#include "effect/light/light.h"

#include <algorithm>

#include "effect/list/effect_list.h"
#include "effect/support/effect_test.h"

namespace {

using EffectLights = EffectTest;

auto LightsOn() { return std::ranges::count(D3D_State().lights, true, &gfx::LightSlot::enabled); }

TEST_F(EffectLights, RiseHoldFallAndSwitchOff) {
  SpawnAutoLight(0.5, 0.25, 1, {}, {1, 1, 1, 1}, 8);
  // The fall begins in the update in which the hold ends.
  for (const float range : {0, 4, 8, 6, 4, 2, 0}) {
    UpdateAllEffects(0.25);
    ApplyEffectLights();
    EXPECT_NEAR(D3D_State().lights[1].light.range, range * 9.869605, 1e-3);
  }
  UpdateAllEffects(0.25);
  EXPECT_EQ(LightsOn(), 0);
  EXPECT_EQ(LiveEffectCount(), 0);
}

TEST_F(EffectLights, LeaveTheFirstLightToTheSceneAndWaitForAFreeOne) {
  for (int i = 0; i < 9; ++i) SpawnAutoLight(0.1, i < 7 ? 0 : 1, 0, {}, {1, 1, 1, 1}, 8);
  ApplyEffectLights();
  EXPECT_EQ(LightsOn(), 7);
  EXPECT_FALSE(D3D_State().lights[0].enabled);

  RunEffects(0.5);
  ApplyEffectLights();
  EXPECT_EQ(LightsOn(), 2);
}

}  // namespace
