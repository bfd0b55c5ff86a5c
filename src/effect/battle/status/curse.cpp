/*
 * Makes a whirlwind and two curses out of particles that are all spawned at once. The whirlwind
 * stands complete from the start, while the curses unfold through delays: motes wind inward for
 * the span of the style, and the poison clouds, the chord and the closing rings of the large curse
 * are timed to its end.
 */
#include "effect/battle/status/curse.h"

#include <cmath>

#include "device/graphics/geometry/rotations.h"
#include "effect/battle/basic/rings.h"
#include "effect/battle/elements/wind.h"
#include "effect/battle/status/poison.h"
#include "effect/kit/kit.h"
#include "effect/particle/billboard_camera.h"

using namespace efEffect;

namespace {

constexpr uint32_t curse_purple = 0x643296;

struct CurseStyle {
  float radius;  ///< In sizes.
  float sweep;
  double span;
};

constexpr CurseStyle curse{4, two_pi, 0.9};
constexpr CurseStyle large_curse{6, 2 * two_pi, 1.3};

void SpawnCurse(const CurseStyle& style, Vector3 position, float size) {
  SpawnCurseSpiral(position, size, style.radius * size, style.sweep, style.span);
  PlaySe("ef077c");
  // The chord waits for the span, when the spiral has closed.
  PlaySounds({"ef807z", "ef063", "ef064", "ef098", "ef103"}, style.span);
}

}  // namespace

bool SpawnWhirlRing(Vector3 centre, float start_size, float end_size, float radius, float start_angle,
                    double lifetime) {
  // This is an angle in radians, not a count: 1.2 s gives 4.8 circles, about 30.2. Scaling by the
  // lifetime keeps the speed equal for all rings.
  const float turns = 4 * two_pi * static_cast<float>(lifetime);
  const Particle ring =
      SpawnWindRing(centre, 0x50C86432, start_size, end_size, radius, start_angle, Slot::Additive, lifetime)
          .path({OrbitVec3, EaseLinear, {start_angle, 0, radius}, {start_angle + turns, 0, radius}});
  return static_cast<bool>(ring);
}

void SpawnWhirlwind(Vector3 position, float size) {
  constexpr int steps = 60;
  const float height = 1.1f * size + 3.3f;
  for (int i = 0; i < steps; ++i) {
    const float e = static_cast<float>(i) / steps;
    const float width = Between(1.1f, 1.4f) * size * e;
    const float radius = std::sin(pi * e) * size / 5;
    const double lifetime = Seconds(1.2, 1.5);
    // One strand climbs and the other descends with the same widths and angles. They meet at i =
    // 30, halfway up, where the radius peaks at a fifth of the size.
    SpawnWhirlRing(position + Up(e * height), width, width, radius, 2 * two_pi * e, lifetime);
    SpawnWhirlRing(position + Up((1 - e) * height), width, width, radius, 2 * two_pi * e, lifetime);
  }
  PlaySounds({"ef073", "ef810", "ef098"});
}

void SpawnSmokeMote(Vector3 position, uint32_t color, float size, float spread, Slot slot, double lifetime,
                    double start_time) {
  const float scale = Between(0.4f, 0.6f) * size;
  const Particle mote = Quad("smoke_00", slot, lifetime).at(position).size(scale).rotation(RandomTurn()).color(color);
  const Vector3 out = RandomOnCircle(Between(0, spread) * size);
  const float slowing = Between(-1.3f, -1.6f);
  const float climb = Between(5, 8) * size;
  const auto seconds = static_cast<float>(lifetime);
  // Dividing by the lifetime and by its square makes the distance independent of the lifetime: the
  // rise is one size plus half of climb, so 3.5 to 5 sizes.
  mote.thrown((out + Up(size)) / seconds, (out * slowing + Up(climb)) / (seconds * seconds))
      .swell(2.4f)
      .fade(0.2f, 0.6f)
      .on_top()
      .delay(-start_time);
  mote->updateMask = normal_effect_mask;
}

void SpawnCurseSpiral(Vector3 position, float size, float radius, float sweep, double span) {
  constexpr int steps = 200;
  // Turns the flat disc towards the camera. It is taken once, so the spiral does not follow later
  // camera moves.
  const math::Matrix facing = RotationAxisBetween(Up(), BillboardCamera.dir).ToMatrix();
  for (int i = 0; i < steps; ++i) {
    const float q = static_cast<float>(i) / steps;
    const float angle = q * sweep;
    const float reach = radius * (1 - q);
    // Halfway through a curse of size 3, q is 0.5, the angle pi and the reach 6, and the mote
    // starts after 0.45 s. Subtracting the same point gives the second arm.
    const Vector3 point = transform_normal({std::sin(angle) * reach, 0, std::cos(angle) * reach}, facing);
    const float mote = Below(0.8f, 1.2f) * size / 3;
    const double start = -q * span;
    for (const Vector3 spot : {position + point, position - point}) {
      SpawnSmokeMote(spot, 0xC8000000, mote, 5, Slot::Blended, 0.6, start);
    }
    for (const Vector3 spot : {position + point, position - point}) {
      SpawnSmokeMote(spot, with_alpha(curse_purple, 0x78), 1.2f * mote, 5, Slot::Additive, 0.6, start);
    }
  }
  // A clock set back by the span holds the clouds until the motes have reached the centre.
  SpawnEffect<CBatPoison>(size / 3, 0.6f, position, 0xA0000000, 0x78000000, Slot::Blended).time = -span;
  SpawnEffect<CBatPoison>(size / 3, 0.6f, position, with_alpha(curse_purple, 0xA0), with_alpha(curse_purple, 0x78),
                          Slot::Additive)
      .time = -span;
}

void SpawnCurse(Vector3 position, float size) { SpawnCurse(curse, position, size); }

void SpawnCurseLarge(Vector3 position, float size) {
  SpawnCurse(large_curse, position, size);
  SpawnRing(0xA0F0F0F0, Slot::Darkening, 0.4, "circle_04", position, 4 * size).delay(large_curse.span);
  for (int i = 0; i < 6; ++i) {
    const double delay = large_curse.span + 0.1 * i;
    SpawnRing(0xA0C8C8C8, Slot::Darkening, 0.6, "circle_11", position, 3 * size).delay(delay);
    // Each purple ring shares place and delay with a darkening one. The six pairs start from 1.3
    // to 1.8 s.
    SpawnRing(with_alpha(curse_purple, 0xA0), Slot::Blended, 0.6, "circle_11", position, 3 * size).delay(delay);
  }
}
