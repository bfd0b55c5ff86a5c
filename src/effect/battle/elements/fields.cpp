#include "effect/battle/elements/fields.h"

#include <cstdlib>

#include "effect/battle/basic/rings.h"
#include "effect/battle/elements/earth.h"
#include "effect/battle/elements/fire_storm.h"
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
  SpawnFlameJet({.gravity = 10, .depth_test = false}, position, width, height, lifetime, start_time);
  SpawnGroundRing(0xFFC89664, Slot::Additive, 1.2 * lifetime, "circle_02", position, 1.7f * width)
      .on_top()
      .delay(-start_time);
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
