/*
 * Layers rings, sprites, streaks and a flashing X into a finishing blow, with an optional thunder
 * ball on top. The spawn functions set up all parts in one call, and CKillHit then draws the X
 * from its own updates until the third flash ends it.
 */
#include "effect/battle/hits/kill_hit.h"

#include "effect/battle/basic/bursts.h"
#include "effect/battle/basic/rings.h"
#include "effect/battle/basic/streaks.h"
#include "effect/kit/kit.h"
#include "effect/lightning/thunder_ball.h"

using namespace efEffect;

bool CKillHit::Update(double dt) {
  constexpr int flash_count = 3;
  for (Tick tick : Every(0.04, dt)) {
    for (int j = 0; j < 2; ++j) {
      // The strokes lie a quarter turn apart: an `angle_` of -0.1 gives about 0.69 and 2.26
      // radians.
      SpawnCutStroke(pos_, color_, size_, thickness_, j * half_pi + pi / 4 + angle_);
    }
    // Returning from inside the loop keeps a long frame with many ticks from drawing a fourth
    // flash.
    if (++flashes_ == flash_count) return false;
  }
  return true;
}

void SpawnKillHit(Vector3 position, float size) {
  const float scale = 0.8f * size;
  for (int j = 0; j < 2; ++j) {
    const double delay = 0.05 * j;
    SpawnRing(0x78F0F0F0, Slot::Darkening, 0.4, "ball_03", position, 2 * scale).delay(delay);
    SpawnRing(0x64969632, Slot::Additive, 0.4, "circle_11", position, 2 * scale).delay(delay);
  }
  SpawnHitSprites(position, 0xA0969632, 2 * scale, 0);
  SpawnHitStreaks(position, 0xC8969632, 0.1f, 1.5f * scale, 1.0, 0);
  SpawnEffect<CKillHit>(7.5f * scale, position, -0.1f, 1.0f);
  PlaySounds({"sb021", "sb023"});
}

void SpawnKillHitThunder(Vector3 position, float size) {
  SpawnKillHit(position, size);
  SpawnThunderBallHit(position, size);
}

void SpawnThunderBallHit(Vector3 position, float size) {
  SpawnEffect<CThunderBall>(position, true, 0.5, 1.1f * size + 7, 0.7f);
  PlaySounds({"ef153", "ef098"});
}
