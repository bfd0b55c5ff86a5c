/*
 * Builds hit effects from the shared kit: a pan that drops and bursts, a heart, and two patterns
 * of blows on cells 5 units apart. CMorningShot works over time through Update, while the Spawn
 * functions set everything up in one call and leave later blows to delays. Both patterns go
 * through SpawnStrike, so a change there alters the blows of either.
 */
#include "effect/battle/hits/items.h"

#include "effect/battle/basic/bursts.h"
#include "effect/battle/basic/flashes.h"
#include "effect/battle/basic/sparks.h"
#include "effect/battle/basic/streaks.h"
#include "effect/battle/hits/rotate_hit.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

/// A blow that lands on one cell, as a cut, sparks and a burst of rings.
struct StrikeStyle {
  uint32_t cut, glow;
  float cut_scale;
  uint32_t sparks;
  float spark_spread;  ///< In sizes.
  int spark_count;
  uint32_t rings;
};

constexpr StrikeStyle grid_strike{0x8C5A5AE6, 0xC85A5AE6, 1.0f, 0x8C6464C8, 0.8f, 4, 0xC85A5AE6};
constexpr StrikeStyle blast_strike{0xA0C85032, 0xDCC85032, 1.2f, 0x8CC86432, 1.1f, 8, 0xDCC85032};

void SpawnStrike(const StrikeStyle& style, Vector3 position, float size, float angle, double delay) {
  SpawnHitFlash(position, style.cut, style.glow, size, angle, style.cut_scale, delay);
  // The spread in the style is a factor on the size, so a grid blow of size 5 gets a spread of 0.8
  // * 5 = 4 units.
  SpawnSparkBurst(position, style.sparks, 0.15f, style.spark_spread * size, style.spark_count, 0.6, delay);
  SpawnRingBurst(position, style.rings, size, 1, 1.0f, delay);
}

}  // namespace

CMorningShot::CMorningShot(float size, Vector3 position) : pos_(position), size_(size) {
  Quad("frypan", Slot::CutOut, fallTime_).at(position + Up(40)).size(size).color(argb::white).move_to(position);
}

bool CMorningShot::Update(double dt) {
  constexpr double rebound = 0.12;
  const float scale = 5 * size_;
  // The two marks are tested separately, so one long frame that passes both still gives both
  // bursts. The ripples and sounds belong to the landing alone.
  if (Crossed(fallTime_, dt)) {
    SpawnRipple(violet_ripple, 3, pos_, scale);
    SpawnRipple(white_ripple, 2, pos_, scale);
    Bounce();
    PlaySounds({"sb005", "sb001", "sb000", "sb006", "se909", "ef044", "ef703"});
  }
  if (Crossed(fallTime_ + rebound, dt)) {
    Bounce();
    return false;
  }
  return true;
}

void CMorningShot::Bounce() const {
  constexpr uint32_t red = 0xF0C83232;
  const float scale = 5 * size_;
  SpawnSparkFountain(pos_, scale);
  SpawnRingBurst(pos_, red, scale, 2, 1.4f, 0);
  SpawnStreaksVertical(pos_, red, 1.2f * scale, 12, 1.0f, 0.8, 0);
}

void SpawnHeart(Vector3 position, float size) {
  const float heart = Between(0.4f, 0.6f) * size;
  Quad("heart_01", Slot::Additive, 0.4)
      .at(position)
      .size(heart)
      .rotation(Between(-0.2f, 0.2f))
      .color(0xC8C86496)
      .swell(3)
      .fade(0.1f, 0.8f)
      .on_top();
  SpawnFlash(position, 0x00C86496, 0x00C86496, 1.5f * size, 0.5, 0);
}

void SpawnImpactGrid(Vector3 position, float size) {
  SpawnEffect<CRotateHit>(size, position, 0xC86464C8, 0.3);
  const float h = size / 4;
  // These are the eight neighbours of the centre cell, which the rotating hit takes. The offsets
  // are world units and do not grow with the size: for a size of 10, each blow has size 5 and sits
  // 2.5 units up.
  constexpr float x[] = {5, 5, 5, -5, -5, -5, 0, 0}, z[] = {5, 0, -5, 5, 0, -5, 5, -5};
  for (int i = 0; i < 8; ++i) {
    SpawnStrike(grid_strike, position + Vector3{x[i], h, z[i]}, size / 2, RandomTurn(), 0);
  }
  PlaySounds({"ef810", "ef061", "ef014"});
}

void SpawnBlastWaves(Vector3 position, float size) {
  // The entries fill the diamond of cells within two steps, without the centre. {2, 0, 2} lands 10
  // units along x after 0.1 * 2 = 0.2 s.
  constexpr struct {
    float x, z;
    int wave;
  } blasts[] = {{1, 0, 0}, {-1, 0, 0},  {0, 1, 0}, {0, -1, 0}, {1, -1, 1}, {-1, 1, 1},
                {1, 1, 1}, {-1, -1, 1}, {2, 0, 2}, {-2, 0, 2}, {0, 2, 2},  {0, -2, 2}};
  for (const auto& [x, z, wave] : blasts) {
    const Vector3 point{position.x + 5 * x, position.y, position.z + 5 * z};
    SpawnStrike(blast_strike, point, size, 5 * pi / 4, 0.1 * wave);
  }
  PlaySounds({"ef044", "sb001", "sb022", "ef703"});
}
