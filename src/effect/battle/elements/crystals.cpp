#include "effect/battle/elements/crystals.h"

#include "effect/battle/elements/ice.h"
#include "effect/battle/elements/wind.h"
#include "effect/kit/kit.h"
#include "platform/math/matrix.h"

using namespace efEffect;

namespace {

constexpr double crystal_time = 0.8;

}  // namespace

double SpawnIceCrystals(Vector3 centre, bool with_wind, float scale, float yaw, float tilt, double delay) {
  constexpr Vector3 offsets[] = {{0, 0, 0},  {0, 0, 4},  {0, 0, -4},  {4, 0, 0}, {-4, 0, 0},
                                 {2, 0, -2}, {-2, 0, 2}, {-2, 0, -2}, {2, 0, 2}};
  const math::Matrix turn = math::Matrix::rotation_y(yaw);
  constexpr float frost_reach = 7;
  int index = 0;
  for (const Vector3 offset : offsets) {
    Vector3 axis = normalize(offset * tilt + Up(14));
    if (yaw != 0) axis = transform_normal(axis, turn);
    SpawnIcePillar(centre + offset, axis, 24 * scale, crystal_time - 0.01 * index++, scale, with_wind ? frost_reach : 0,
                   delay)
        .alpha_to(1, EaseOne);
  }
  PlaySounds({"ef376", "ef051"}, delay);
  PlaySounds({"ef095", "ef376"}, delay + crystal_time);
  return crystal_time;
}

void SpawnIceTower(Vector3 position) {
  for (int i = 0; i < 5; ++i) {
    const Vector3 level = position + Up(4.0f * i);
    const double done = SpawnIceCrystals(level, false, i == 0 ? 0.75f : 0.5f, pi / 4, i == 0 ? 2.5f : 1.0f, 0.1 * i);
    for (int j = 0; j < 2; ++j) {
      const float size = Between(0.8f, 1.2f) * 11.9f;
      const double lifetime = Seconds(0.7, 0.9);
      const double delay = 0.1 * i + 0.1 * j;
      SpawnWindDisc(level, 0xC8FFFFFF, 0.4f * size, size, Slot::Blended, lifetime).delay(delay);
      SpawnWindDisc(level, 0xC8FFFFFF, 0.2f * size, 0.7f * size, Slot::Blended, lifetime).delay(delay);
    }
    if (i == 0) PlaySounds({"ef806", "ef803"}, done);
  }
}
