/*
 * Sends a spear of cones along a direction and dresses it with rings, spark lines or stone chips.
 * CHitThrust does the work in Update: two tip cones once, a stream of running cones, and a few
 * streaks with rings at the origin. CHitThrust2 and CHitThrust3 differ only in their sounds and in
 * the rim colour they pass for red. The Spawn functions turn an angle into a direction with
 * Heading and give the spear half of their size as its scale.
 */
#include "effect/battle/hits/thrust.h"

#include <algorithm>
#include <cmath>

#include "device/graphics/geometry/rotations.h"
#include "effect/battle/basic/rings.h"
#include "effect/battle/basic/streaks.h"
#include "effect/battle/hits/cones.h"
#include "effect/kit/kit.h"
#include "platform/math/matrix.h"

using namespace efEffect;

namespace {

constexpr double thrust_time = 0.35;
constexpr uint32_t clear_white = 0xFFFFFF, sky_blue = 0x87CDEB, azure = 0x1E91FF, coral = 0xFF6446;
constexpr float seam = 0.01f;  ///< Keeps the texture's last row from wrapping around to the first.

// The result has unit length for any angle, as the thrusts require. An angle of 0 points along z,
// and half pi along x.
Vector3 Heading(float angle) { return {std::sin(angle), 0, std::cos(angle)}; }

void SpawnThrustRings(Vector3 position, Vector3 direction, float size, uint32_t inner_color, uint32_t outer_color) {
  for (const double delay : {0.0, 0.08}) {
    SpawnPlaneRing(inner_color, direction, 0.4, "circle_11", position, 2 * size).delay(delay);
  }
  SpawnPlaneRing(outer_color, direction, 0.4, "circle_04", position, 4 * size);
}

}  // namespace

// The braces follow the order of the fields in Colors. Only the ring colour carries an alpha of
// its own; the cones get theirs from with_alpha. `red_stream_rim` has no effect when `blue` is
// set.
CHitThrust::CHitThrust(float scale, Vector3 origin, Vector3 direction, bool blue, uint32_t red_stream_rim)
    : origin_(origin),
      direction_(direction),
      scale_(scale),
      colors_(blue ? Colors{sky_blue, 0x3232C8, 0x6464C8, azure, sky_blue, 0x646464C8}
                   : Colors{coral, 0xC83232, 0xC86432, red_stream_rim, 0xC85032, 0x64C89664}) {}

bool CHitThrust::Update(double dt) {
  constexpr int enough_rings = 4;
  // The tip cones come from an update and not from the constructor, so a start with a negative
  // clock delays them along with the rest.
  if (Crossed(0.005, dt)) {
    for (const float sense : {1.0f, -1.0f}) EmitTipCone(sense);
  }
  for (Tick tick : Every(0.045, dt)) EmitStreamCone();
  // The count is tested once a frame, before the ticks, so a long frame can go past four. At one
  // ring each 0.035 s, four take about 0.14 s, well within the thrust.
  if (ringCount_ < enough_rings) {
    for (Tick tick : Every(0.035, dt)) EmitStreakAndRing();
  }
  return time < thrust_time;
}

void CHitThrust::EmitTipCone(float sense) const {
  // The tip starts 2.25 units behind the origin whatever the scale.
  SpawnRayCone(origin_ - direction_ * 2.25f, direction_, {0.1f, 16, 1.4f}, 2 * scale_, 3, 0.3)
      .color(with_alpha(colors_.tip, 100))
      .gradient(clear_white, colors_.tip_rim)
      .uv({0, seam, 2, 1})
      .turn_to(sense * Between(0, pi / 4))
      .fade(0.3f, 0.4f);
}

void CHitThrust::EmitStreamCone() const {
  // Progress comes from the frame's time, so ticks within one frame share a place and differ only
  // by their random turn. At 0.175 s it is 0.5, which puts the cone 1.5 scales along with a radius
  // of about 1.41 scales. The limit of 1 keeps the root valid in the last frame.
  const auto progress = static_cast<float>(std::min(time / thrust_time, 1.0));
  const float radius = 2 * scale_ * std::sqrt(1 - progress);
  SpawnRayCone(origin_ + direction_ * (3 * scale_ * progress), direction_, {0.4f, 20, 1}, radius, 2, 0.225)
      .rotation(RandomTurn())
      .colors(with_alpha(colors_.stream, 150), with_alpha(colors_.stream, 100))
      .gradient(clear_white, colors_.stream_rim)
      .uv({0, seam, 6, 1})
      .fade(0.35f, 0.4f);
}

void CHitThrust::EmitStreakAndRing() {
  SpawnStreakCylinder(origin_, direction_, colors_.streak, colors_.streak, scale_, 6 * scale_, 0.2)
      .uv({0, seam, 3, 0.8f});
  SpawnPlaneRing(colors_.ring, direction_, 0.4, "circle_11", origin_, 1.3f * scale_).fade(0.2f, 0.3f);
  ++ringCount_;
}

CHitThrust2::CHitThrust2(float scale, Vector3 origin, Vector3 direction, bool blue)
    : CHitThrust(scale, origin, direction, blue, azure) {
  // These play as soon as the object is built, so a clock set back later does not delay them.
  PlaySounds({"ef704", "ef933"});
}

CHitThrust3::CHitThrust3(float scale, Vector3 origin, Vector3 direction, bool blue)
    : CHitThrust(scale, origin, direction, blue, coral) {}

void SpawnThrustAt(Vector3 position, float size, float angle, double delay) {
  // A size of 10 gives a scale of 5, so the stream runs up to 15 units. The spear is silent, so
  // its sounds are started below with the same delay.
  SpawnEffect<CHitThrust3>(size / 2, position, Heading(angle), false).time = -delay;
  PlaySounds({"ef704", "ef044"}, delay);
}

void SpawnThrustHitBlue(Vector3 position, float size, float angle) {
  SpawnThrustRings(position, Heading(angle), size, 0x646464C8, 0x64FFFFFF);
  SpawnSparkRing(position, argb::white, size);
  SpawnEffect<CHitThrust3>(size / 2, position, Heading(angle), true);
  PlaySounds({"ef704", "ef933", "ef061", "ef806"});
}

void SpawnThrustHitRed(Vector3 position, float size, float angle) {
  SpawnThrustRings(position, Heading(angle), size, 0x64FF6446, 0x64C86432);
  // White lines reach twice as far as the red ones, which leaves a red core.
  SpawnSparkRing(position, argb::white, 2 * size);
  SpawnSparkRing(position, 0xC83232, size);
  SpawnEffect<CHitThrust3>(size / 2, position, Heading(angle), false);
  PlaySounds({"ef704", "ef933", "ef061", "sb006"});
}

void SpawnRockThrust(Vector3 position, float size, float angle) {
  constexpr uint32_t stone = 0xC8F08C46;
  const Vector3 direction = Heading(angle);
  // Turns a circle that lies on the ground until it faces along the thrust, so the first chips
  // start from a ring around its path.
  const math::Matrix across = RotationAxisBetween(Up(), direction).ToMatrix();
  // Sets up what all chips share but no motion; each loop below adds its own move to the particle
  // returned.
  const auto chip = [&](Vector3 start, float chip_size) {
    return Quad("stone_01", Slot::Additive, Seconds(0.4, 0.5))
        .at(start)
        .size(chip_size)
        .rotation(RandomTurn())
        .color(stone)
        .fade(0.1f, 0.7f)
        .on_top()
        .delay(Seconds(0, 0.2));
  };
  for (int i = 0; i < 12; ++i) {
    const Vector3 start = position + transform_normal(RandomOnCircle(0.6f * size), across);
    const float chip_size = Between(0.05f, 0.02f) * size;
    chip(start, chip_size).move_to(start + direction * (Between(1.2f, 2.4f) * size), EaseSqrt);
  }
  // These chips are larger and burst from the centre in the upright x-y plane, whichever way the
  // thrust points.
  for (int i = 0; i < 12; ++i) {
    const float chip_size = Between(0.07f, 0.2f) * size;
    const float turn = RandomAngle();
    const float reach = Between(0.8f, 1.2f) * size;
    chip(position, chip_size).move_to(position + Vector3{std::sin(turn), std::cos(turn), 0} * reach, EaseSqrt);
  }
  SpawnThrustRings(position, direction, size, 0x64C86432, 0x64FFFFFF);
  SpawnSparkRing(position, 0, size);
  SpawnEffect<CHitThrust2>(0.5f * size, position, direction, false);
  PlaySounds({"ef703", "ef095", "ef704", "ef933", "ef061", "ef806", "ef060", "ef073", "ef803"});
}

void SpawnSparkRing(Vector3 position, uint32_t rgb, float size) {
  for (int i = 0; i < 24; ++i) {
    const uint32_t color = RandomAlpha(rgb == 0 ? argb::white : rgb, 160, 240);
    // The factors give 0.84 to 1.365 sizes. For a size of 10 that is 8.4 to 13.65 units, and the
    // width, taken from the length, stays below 0.28.
    const float length = Between(1.6f, 2.6f) * 0.525f * size;
    const float width = Between(0.002f, 0.02f) * length;
    const float rotation = RandomTurn();
    const float anchor = Between(2.7f, 3.2f);
    // The random delay of up to 0.2 s spreads the lines out, so they do not all appear in one
    // frame.
    SpawnSparkStreak(position, color, width, length, rotation, anchor, Seconds(0.4, 0.5)).delay(Seconds(0, 0.2));
  }
}
