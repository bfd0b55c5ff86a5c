/*
 * Throws handfuls of sparks from a point by looping over one shared builder, which fixes texture,
 * fade and drawing in front and leaves size and colour to the caller. Thrown sparks add a lift to
 * a random direction and are pulled back; glitter is moved by a set amount instead.
 */
#include "effect/battle/basic/sparks.h"

#include <algorithm>
#include <cmath>

#include "effect/battle/basic/flashes.h"
#include "effect/battle/basic/puffs.h"
#include "effect/kit/kit.h"
#include "effect/light/light.h"

using namespace efEffect;

namespace {

constexpr uint32_t spark_orange = 0xC8C86432;

Particle Spark(Vector3 position, double lifetime) {
  return Quad("ball_03", Slot::Additive, lifetime).at(position).fade(0.2f, 0.8f).on_top();
}

/// Thrown in any direction at about `speed`, and upward at `lift` besides.
Particle ThrownSpark(Vector3 position, double lifetime, float speed, float lift, float gravity) {
  // The gravity is positive for a pull downward; a negative one draws the sparks up.
  const Vector3 direction = RandomDirection();
  return Spark(position, lifetime).thrown(direction * (Between(0.6f, 1.2f) * speed) + Up(lift), Up(-gravity), EaseSqrt);
}

}  // namespace

void SpawnEmberBurst(Vector3 position, float scale) {
  for (int i = 0; i < 8; ++i) {
    ThrownSpark(position, Seconds(0.35, 0.5), 2.5f * scale, 2.5f * scale, 30)
        .size(Between(0.2f, 0.5f))
        .color(RandomAlpha(0xC83232, 160, 220));
  }
  // One puff burns in the middle, and five more lie 0.3 to 0.6 times the scale away from it.
  SpawnSmokePuff(position, 0.5f * scale, 0.4);
  for (int i = 0; i < 5; ++i) {
    const Vector3 direction = RandomDirection();
    SpawnSmokePuff(position + direction * (Between(0.6f, 0.3f) * scale), 0.5f * scale, 0.4);
  }
}

void SpawnFireSparks(Vector3 position, float scale) {
  for (int i = 0; i < 16; ++i) {
    ThrownSpark(position, Seconds(0.35, 0.5), 2.5f * scale, 1.8f * scale, 20)
        .size(Between(0.2f, 0.5f))
        .color(spark_orange);
  }
  SpawnFireFlash(position, scale, 0);
}

void SpawnSparkFountain(Vector3 position, float scale) {
  const float size = std::clamp(scale, 1.5f, 4.5f);
  // From a scale of 4 on the pull is 33; at 2 it is 13, and at 0.7 it is zero.
  const float gravity = 33 - std::max(0.0f, (4 - scale) * 10);
  for (int i = 0; i < 16; ++i) {
    ThrownSpark(position, Seconds(0.25, 0.35), 3 * scale, 3 * scale, gravity)
        .size(Between(0.05f, 0.12f) * size)
        .color(spark_orange);
  }
}

void SpawnGlitterBurst(Vector3 position, uint32_t color, float scale) {
  for (int i = 0; i < 24; ++i) {
    const float reach = Between(0.6f, 1.2f) * scale;
    // Directions that point down are mirrored upward below: a way of {1, -0.5, 0} becomes a move
    // of {0.6, 1.5, 0}.
    const Vector3 way = RandomDirection() * reach;
    Spark(position, Between(0.3f, 0.5f))
        .size(Between(0.3f, 0.7f) * 0.7f)
        .color(RandomAlpha(color, 128, 255))
        .move_by({0.6f * way.x, std::abs(3 * way.y), 0.6f * way.z}, EaseSqrt);
  }
  const auto [red, green, blue, alpha] = ToChannels(color);
  SpawnAutoLight(0.05, 0.3, 0.2, position, {red, green, blue, alpha}, 3 * scale);
}
