/*
 * Builds two fiery hits from shells, rings, streaks and sprites. SpawnShearHit leaves its textured
 * screen rings, its ball spray and its sounds to a CShearHit, while SpawnShearBlast starts no
 * CShearHit and plays its sounds itself. Both draw their fire with SpawnFireShell, which wraps a
 * CExplode sphere.
 */
#include "effect/battle/hits/shear.h"

#include "effect/battle/basic/concentrate.h"
#include "effect/battle/basic/explode.h"
#include "effect/battle/basic/flashes.h"
#include "effect/battle/basic/rings.h"
#include "effect/battle/basic/streaks.h"
#include "effect/battle/hits/thrust.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

constexpr uint32_t streak_orange = 0xC8C86432;

void SpawnFireShell(Vector3 position, float start_radius, float end_radius, float ball_size, double duration) {
  SpawnEffect<CExplode>(CExplode::Settings{.position = position,
                                           .end_radius = end_radius,
                                           .sphere = true,
                                           .color = 0x8CC85032,
                                           .depth_test = false,
                                           .duration = duration,
                                           .size = ball_size,
                                           .start_radius = start_radius});
}

void SpawnBlastCloud(Vector3 position, float size) {
  for (int i = 0; i < 20; ++i) {
    // Each sprite may lie 0.025 sizes further out than the one before, from 0 for the first to
    // 0.475 for the last, so the cloud is densest at its centre.
    const Vector3 spot = position + RandomDirection() * (0.025f * i * size);
    SpawnBlastSprite(spot, Between(0.2f, 0.4f) * 1.2f * size, 0.7, -0.006 * i);
  }
}

}  // namespace

// The sounds play as the emitter is built, while the particles wait for its first update.
CShearHit::CShearHit(float size, Vector3 position) : position_(position), size_(size) {
  PlaySounds({"ef073", "ef060", "ef061", "ef704", "ef803"});
}

bool CShearHit::Update(double) {
  // Each rectangle picks one quarter of the same texture, so the three rings share a single image.
  constexpr UvRect lower_left{0, 0.5f, 0.5f, 1}, lower_right{0.5f, 0.5f, 1, 1};
  SpawnRing(0xA0C83232, Slot::Additive, 0.4, "recite_0", position_, 7.5f * size_).uv(lower_right);
  SpawnRing(0xA0C83232, Slot::Additive, 0.28, "recite_0", position_, 12 * size_).uv(lower_left);
  SpawnRing(0x3CFFFFFF, Slot::Darkening, 0.4, "recite_0", position_, 12 * size_).uv(lower_right);
  SpawnBallSpray(position_, 0xFFC83232, 8 * size_);
  return false;
}

void SpawnBallSpray(Vector3 position, uint32_t color, float spread) {
  for (int i = 0; i < 24; ++i) {
    // The reach follows `spread`, but the sparks' own size, 0.21 to 0.49 units, does not.
    const float reach = Between(0.6f, 1.2f) * 1.5f * spread;
    Quad("ball_03", Slot::Additive, Between(0.3f, 0.5f))
        .at(position)
        .size(Between(0.3f, 0.7f) * 0.7f)
        .color(RandomAlpha(color, 128, 255))
        .move_by(RandomDirection() * reach, EaseSqrt)
        .fade(0.2f, 0.8f)
        .on_top();
  }
}

void SpawnShearHit(Vector3 position, float size) {
  SpawnShockwave(position, 0xFFC86432, 1.8f * size, 0x3C6464C8, 1, 0.5);
  SpawnFireShell(position, 0, 0.3f * size, 0.3f * size, 0.4);
  // Both shells start together. This one begins at the radius where the first ends, so the fire
  // fills the inside and the outside of the ball at the same time.
  SpawnFireShell(position, 0.3f * size, 0.5f * size, 0.3f * size, 0.4);
  SpawnSparkRing(position, argb::white, size);
  SpawnHitStreaks(position, streak_orange, 0.3f, 1.2f * size, 1, 0);
  // The emitter gets a fifth of the size: 10 becomes 2, which gives rings of 15 and 24 units and a
  // spray with a spread of 16. It also brings the sounds of this hit.
  SpawnEffect<CShearHit>(0.2f * size, position);
}

void SpawnShearBlast(Vector3 position, float size) {
  SpawnHitStreaks(position, streak_orange, 0.1f, 1.2f * size, 1, 0);
  SpawnFireFlash(position, 3 * size, 0);
  SpawnStreaksVertical(position, 0xF0C83232, 1.8f * size, 16, 0.7f, 0.8, 0);
  for (const uint32_t color : {0x786464C8, 0x78C86432}) {
    SpawnEffect<CConcentrate>(position, color, Slot::Additive, 0.15, 0.005, 8 * size, 0.2f);
  }
  SpawnBlastCloud(position, size);
  // Three equal shells overlap to make the fire denser.
  for (int i = 0; i < 3; ++i) SpawnFireShell(position, 0, 1.2f * size, 0.36f * size, 0.7);
  for (const double delay : {0.0, 0.08}) {
    SpawnRing(0x64C83232, Slot::Additive, 0.4, "circle_11", position, 2 * size).delay(delay);
  }
  SpawnRing(0x64FFFFFF, Slot::Additive, 0.4, "circle_04", position, 4 * size);
  PlaySounds({"ef073", "ef060", "ef061", "ef704", "ef803", "ef703", "ef078c"});
}
