/*
 * Surrounds a unit with falling leaf pieces and rising streaks, and adds a CUpper column in the
 * same green. Both helpers spawn thirty particles at once and scatter their starts at random
 * through Staggered.
 */
#include "effect/battle/status/green_upper.h"

#include "effect/battle/status/upper.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

constexpr uint32_t leaf_green = 0x64FA14;

/// From `delay` to 0.6 s later.
double Staggered(double delay) { return delay + 0.6 * (1 - Seconds(0, 1)); }

}  // namespace

void SpawnFlurry(Vector3 position, float size, float height, double delay) {
  for (int i = 0; i < 30; ++i) {
    const double lifetime = Seconds(0.8, 1.2);
    const float piece = Between(0.8f, 1.2f) * size;
    const float start_angle = RandomTurn();
    const auto cell = static_cast<float>(RandomIndex(4));
    const float azimuth = RandomAngle();
    const float lift = Between(1.4f, 1.6f) * height;
    const float near = Between(0.9f, 1.1f) * height / 2;
    const Vector3 start = position + OnCircle(azimuth, near) + Up(lift);
    const float dip = Between(0.8f, 1.2f) * height;
    const float rest = Between(1.3f, 1.7f) * height;
    const float rest_height = Between(0.4f, 0.6f) * height;
    // Start, control and end share one azimuth, so each path lies in an upright plane through the
    // axis. The control point only pulls the curve: at height 4, a piece from 6 up and 2 out, with
    // control 4 out and end 2 up and 6 out, dips to 1.5 and never touches the ground.
    const Vector3 control = position + OnCircle(azimuth, dip);
    const Vector3 end = position + OnCircle(azimuth, rest) + Up(rest_height);
    const float twist = Between(-1, 1) * pi / 3;
    Quad("kyper0", Slot::Blended, lifetime)
        .at(start)
        .size(piece)
        .rotation(start_angle)
        .color(argb::white)
        .uv({0.25f * cell, 0.25f, 0.25f * cell + 0.25f, 0.5f})
        .path({BezierVec3, EaseLinear, control, end})
        .turn_by(twist)
        .fade(0.2f, 0.8f)
        .delay(Staggered(delay));
  }
}

void SpawnGreenStreaks(Vector3 position, float width, float radius, double delay) {
  for (int i = 0; i < 30; ++i) {
    const float streak = Between(0.7f, 1.4f) * width;
    const float reach = Between(0.9f, 1.0f) * radius;
    const float azimuth = RandomAngle();
    const float climb = Between(3.2f, 4.0f) * radius;
    const Vector3 start = position + OnCircle(azimuth, reach);
    const Vector3 end = position + OnCircle(azimuth, 1.25f * reach) + Up(climb);
    // A width of 0.4 gives streaks 0.084 to 0.168 broad and 1.12 to 2.24 long.
    Streak("ball_03", Slot::Additive, 0.5, start, end)
        .size(0.3f * streak, 4 * streak)
        .color(with_alpha(leaf_green, 0x78))
        .fade(0.2f, 0.8f)
        .delay(Staggered(delay));
  }
}

void SpawnGreenUpper(Vector3 position, float size) {
  // Pieces keep a size of 0.6 whatever the unit's size, which sets only the height of the flurry.
  SpawnFlurry(position, 0.6f, size, 0);
  SpawnEffect<CUpper>(0.8f * size, position, with_alpha(leaf_green, 0xC8), 1.0f, false, Slot::Additive);
  PlaySounds({"ef064", "ef109"});
}

void SpawnGreenUpperTriple(Vector3 position, float size) {
  // At size 4 the flurries stand at 0, 1.6 and 3.2 and begin 0.3 s apart, so their 0.6 s of starts
  // overlap.
  for (int i = 0; i < 3; ++i) SpawnFlurry(position + Up(0.4f * size * i), 0.6f, size + 0.1f * i, 0.3 * i);
  SpawnGreenStreaks(position, 0.4f, size, 0);
  SpawnEffect<CUpper>(size, position, with_alpha(leaf_green, 0xC8), 1.0f, true, Slot::Additive);
}
