/*
 * CSakura scatters petals in batches until its count is used up, and the free functions combine it
 * with healings and one-off particles. Each of them sets everything going in one call, and what
 * should come later gets a delay or an emitter clock that starts below 0. The petals leave from
 * above the unit but are given the height of its foot as their ground.
 */
#include "effect/battle/status/petals.h"

#include <cmath>

#include "effect/battle/status/healing.h"
#include "effect/battle/status/revival.h"
#include "effect/kit/kit.h"
#include "platform/math/convert.h"

using namespace efEffect;

namespace {

constexpr uint32_t healing_blue = 0xC86464C8;

void SpawnPetals(Vector3 position, float size, float ground, double delay) {
  // A clock that starts at -delay has to run up to 0 first, which holds the petals back by that
  // time.
  SpawnEffect<CSakura>("leaf00", position, size, ground).time = -delay;
}

}  // namespace

CSakura::CSakura(std::string_view texture, Vector3 position, float size, float ground)
    : texture_(texture),
      position_(position),
      spread_(1.4f * size),
      petalTotal_(math::truncate(10 * size)),
      groundY_(ground) {}

bool CSakura::Update(double dt) {
  for (Tick tick : Every(0.01, dt)) {
    for (int i = 0; i < 10; ++i) {
      EmitPetal();
      // The check follows the petal, so even a size below 0.1 makes one. With a total of 12, the
      // first tick makes ten and the second stops after two.
      if (++petalCount_ >= petalTotal_) return false;
    }
  }
  return true;
}

// It flies out, drifts down swaying and lies still from 60 % of its life on, flipping over as it falls.
void CSakura::EmitPetal() const {
  const double lifetime = SecondsBelow(2.7, 3.3);
  const float a = RandomAngle();
  const float b = RandomAngle();
  // The absolute value keeps every petal from setting out downward, and the factor 0.7 steepens
  // its way before the length is made 1.
  const Vector3 out = math::normalize({0.7f * std::cos(a), std::abs(std::sin(b)), 0.7f * std::sin(a)});
  const Vector3 start = position_ + out;
  const float size = Below(0.75f, 1.25f) * petalSize_;
  const float rotation = RandomAngle();
  const float reach = Below(0.6f, 0.9f) * spread_;
  const Vector3 way{1.3f * reach * out.x, reach * out.y, 1.3f * reach * out.z};
  // The turning point lies 70 % along the way, and the resting point at its full horizontal length
  // but on the ground. For a way of (1, 0.8, 0) that is 0.7 out and 0.56 up, then 1 out.
  const Vector3 top = start + way * 0.7f;
  const Vector3 rest{start.x + way.x, groundY_, start.z + way.z};
  const int seed = RandomIndex(100);
  const float phase = Between(-0.3f, 0.3f) * pi;
  const float flips = Between(-8, 8) * pi;
  const Particle petal = Flat(texture_, Slot::Blended, lifetime).at(start).size(size).rotation(rotation).color(color_);
  petal.path({RiseDriftVec3, nullptr, top, rest, seed}).fade(0, 0.9f);
  petal->sizeTrack = {PulseVec2, EaseLinear, {0, size}, {phase, flips}};
}

void SpawnSakuraHeal(Vector3 position, float size, float height) {
  SpawnEffect<CHealing>(size, height, position, 0.9f, healing_blue, 0, 0.0f);
  for (const double delay : {0.0, 0.2}) SpawnPetals(position + Up(height), 1.3f * size, position.y, delay);
}

void SpawnSakuraAreaHeal(Vector3 position, float size, float height) {
  // The last argument is above 0 for a positive size, so this healing closes with a large sparkle,
  // unlike the one on a unit.
  SpawnEffect<CAreaHealing>(size, height, position, 1.0f, 1.2f * size);
  for (const double delay : {0.0, 0.2, 0.4}) SpawnPetals(position + Up(0.7f * height), 0.9f * size, position.y, delay);
}

void SpawnHealAndCure(Vector3 position, float size, float height) {
  SpawnEffect<CHealing>(size, height, position, 0.9f, healing_blue, 0, 0.0f);
  // An area of 1 is not above 1, so the cure rises from a ball around the unit and not from a
  // disc.
  SpawnEffect<CCureBadStatus>(size, position, 1.0f);
}

void SpawnHealingRain(Vector3 position, float radius, float height) {
  constexpr int count = 40;
  const float reach = 1.3f * radius;
  for (int k = 0; k < count; ++k) {
    const Vector3 spot = position + RandomInDisc(reach);
    const float fall = Between(1.4f, 1.75f) * height;
    const float size = Between(0.02f, 0.04f) * 3 * radius;
    Streak("ball_02", Slot::Additive, 1.6, Up())
        .at(spot + Up(fall))
        .size(size)
        .color(0xC8FFFFFF)
        .move_to(spot)
        .fade(0.1f, 0.9f)
        .delay(0.02 * k);
  }
  for (int k = 0; k < count; ++k) {
    const Vector3 spot = position + RandomInDisc(reach);
    // The flashes sink from about the full height to 0.415 of it at k = 39, give or take 0.2. The
    // product with 0.6f comes first, so the division is done in floats; k / count alone would be
    // 0.
    const float lowering = 1 - 0.6f * k / count + Between(-0.2f, 0.2f);
    const float height_now = lowering * Between(1.4f, 1.75f) * height;
    Quad("cross_01", Slot::Additive, 0.3)
        .at(spot + Up(height_now))
        .size(Between(0.15f, 0.3f) * radius)
        .rotation(pi / 4)
        .color(argb::white)
        .fade(0.4f, 0.6f)
        .on_top()
        .delay(0.02 * k);
  }
  // The healing sets in after 0.3 s, while drops and flashes are still being added until 0.78 s.
  SpawnEffect<CHealing>(radius, height, position, 0.9f, 0xC8A050F0, 0, 0.0f).time = -0.3;
}
