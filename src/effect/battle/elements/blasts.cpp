/*
 * Launches two large blasts. The fire plays its sounds and hands a block of settings to an
 * emitter. The smoke starts a cloud emitter and creates 600 quads in the same call, whose rising
 * delays play them out as a widening disc. That disc is turned to the camera once and does not
 * follow it later.
 */
#include "effect/battle/elements/blasts.h"

#include <cmath>

#include "device/graphics/geometry/rotations.h"
#include "effect/battle/basic/smoke.h"
#include "effect/battle/elements/fire.h"
#include "effect/kit/kit.h"
#include "effect/particle/billboard_camera.h"

using namespace efEffect;

void SpawnFire(Vector3 position) {
  PlaySounds({"ef063", "ef064", "ef704"});
  // Designated initialisers must keep the order in which Settings declares its fields.
  SpawnEffect<CFire>(CFire::Settings{.position = position,
                                     .smokeSize = 3.5f,
                                     .coneSize = 3.5f,
                                     .emberSize = 0.5f,
                                     .emberSpread = 10.0f,
                                     .emberCount = 15,
                                     .smokeColour = 0xA0C85032,
                                     .emberColour = 0xC8F0321F,
                                     .lowSlot = false,
                                     .emberInterval = 0.03,
                                     .emberLifetime = 1.5});
}

void SpawnSmokeBlast(Vector3 position) {
  constexpr int rings = 200;
  SpawnEffect<CSmokeBall>(position, 1.0);
  // This turns up towards the camera, so the circles below lie across the view and Up(10) brings
  // them 10 units nearer.
  const math::Matrix facing = RotationAxisBetween(Up(), -BillboardCamera.dir).ToMatrix();
  for (int b = 0; b < rings; ++b) {
    // For b = 50, c is 0.25, the radius 15 and k 1.25, and the puffs start after 0.75 s.
    const float c = static_cast<float>(b) / rings;
    const float radius = std::sqrt(c) * 30;
    const float k = c + 1;
    for (int i = 0; i < 3; ++i) {
      const float azimuth = RandomAngle();
      // Drawing from the whole radius fills the disc, more densely towards the middle.
      const float reach = Between(0, radius);
      const Vector3 offset = transform_normal(OnCircle(azimuth, reach) + Up(10), facing);
      const uint32_t color = RandomAlpha(b % 2 == 1 ? 0xF0F0F0 : 0xB4B4B4, 140, 200);
      const float size = Between(0.4f, 0.6f) * 5 * k;
      const float start_angle = RandomTurn();
      const double lifetime = Seconds(0.8, 1.2) / 0.7;
      const float heading = RandomTurn();
      const float push = Between(0.75f, 1.25f) * 5;
      const float lift = Between(0, 15);
      const float twist = Between(-pi / 4, pi / 4);
      // The last puffs start at about 1.5 s and live up to 1.7 s, so the blast outlasts this call
      // by some 3.2 s.
      Quad("smoke_00", Slot::Blended, lifetime)
          .at(position + offset)
          .size(size)
          .rotation(start_angle)
          .color(color)
          .thrown(OnCircle(heading, push), Up(lift))
          .swell(2.4f)
          .turn_by(twist)
          .fade(0.2f, 0.7f)
          .on_top()
          .delay(0.5 + 0.005 * b);
    }
  }
}
