#include "effect/battle/elements/fields.h"

#include <cstdlib>

#include "effect/battle/basic/rings.h"
#include "effect/battle/elements/earth.h"
#include "effect/battle/hits/rotate_hit.h"
#include "effect/kit/kit.h"
#include "effect/resources/meshes.h"

using namespace efEffect;

namespace {

/// Calls `visit` (i, d) for each point of the grid from -`reach` to `reach` with |i| + |d| ≤ `reach`, row by row.
template <class Visit>
void ForEachInDiamond(int reach, Visit visit) {
  for (int d = -reach; d <= reach; ++d) {
    for (int i = -reach; i <= reach; ++i) {
      if (std::abs(i) + std::abs(d) <= reach) visit(i, d);
    }
  }
}

}  // namespace

void SpawnFlarePillar(Vector3 position, float width, float height, double lifetime, double start_time) {
  Quad("ball_05", Slot::Additive, lifetime)
      .at(position)
      .size(2 * width, 0)
      .anchor(0, 1)
      .color(0x64C86432)
      .grow({0, height}, EaseRoot4)
      .fade(0, 0.7f)
      .on_top()
      .delay(-start_time);
  SpawnGroundRing(0xFFC89664, Slot::Additive, 1.2 * lifetime, "circle_02", position, 1.7f * width)
      .on_top()
      .delay(-start_time);
  const float unit = height / 18;
  for (int i = 0; i < 8; ++i) {
    const float size = Between(0.1f, 0.5f) * width;
    const uint32_t color = RandomAlpha(0xC86432, 140, 255);
    const double spark_life = Seconds(0.8, 1.2);
    const Vector3 direction = RandomDirection();
    const float force = Between(5, 1);
    const float spread = Between(1, 2) * unit;
    const float rise = Between(20, 40) * unit;
    const Vector3 velocity{direction.x * force * spread, rise + direction.y * force, direction.z * force * spread};
    Quad("ball_02", Slot::Additive, spark_life)
        .at(position)
        .size(size)
        .color(color)
        .thrown(velocity, Up(-10))
        .fade(0, 0.7f)
        .on_top()
        .delay(-start_time);
  }
  SpawnGroundRing(0x64C89664, Slot::Additive, 1.1 * lifetime, "circle_04", position, 1.2f * width)
      .on_top()
      .delay(-start_time);
}

void SpawnFlareField(Vector3 position, float size) {
  const float unit = size / 10;
  ForEachInDiamond(2, [&](int i, int d) {
    SpawnFlarePillar(position + Vector3{5 * i * unit, 0, 5 * d * unit}, 4 * unit, 8 * unit, 0.3, -0.02 * d);
  });
  SpawnEffect<CRotateHit>(12 * unit, position, 0xC8C85032, 0.3);
  PlaySounds({"ef060", "ef061", "ef073", "ef810"});
}

void SpawnCrushField(Vector3 position, float size) {
  const float unit = size / 12;
  ForEachInDiamond(3, [&](int i, int d) {
    const int e = std::abs(i) + std::abs(d);
    const float sink = (2 - 0.5f * static_cast<float>(e)) * unit;
    const Vector3 foot{position.x + 5 * i * unit, position.y - sink, position.z + 5 * d * unit};
    SpawnEffect<CCrush>(foot, Vector3{2 * sink, 4 * sink, 2 * sink}).mesh = LoadEffectMesh("crush_break");
  });
  PlaySe("ef077", 90);
  PlaySounds({"ef073", "ef810", "ef803", "ef806"});
}
