/*
 * Launches a shrinking ball of smoke with a flash and a spray of puffs, and lights a fire where it
 * lands. The ball itself is a trail set up once in the constructor, and Update only leaves puffs
 * along the same straight line. SpawnFireball creates everything at once and holds the fire and
 * the landing sounds back by the flight time, so no part has to signal the arrival to another.
 */
#include "effect/battle/missiles/fireball.h"

#include "effect/battle/basic/flashes.h"
#include "effect/battle/basic/puffs.h"
#include "effect/battle/elements/fire.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

struct FireballStyle {
  uint32_t flash, flash_end, puffs, smoke, embers;
};

constexpr FireballStyle orange_fireball{0x00C86432, 0x00C83232, 0xC8C85032, 0xA0C85032, 0xC8F0321F};
constexpr FireballStyle blue_fireball{0x006464C8, 0x003232C8, 0x966464C8, 0x786464C8, 0xC81F32F0};

}  // namespace

CFireball::CFireball(Vector3 from, Vector3 to, uint32_t color, double flight_time, float size)
    : flightTime_(flight_time), from_(from), to_(to), size_(size), color_(color) {
  // The trail moves and shrinks by itself, over the same time and between the same ends as the
  // puffs in Update.
  Trail("smoke", Slot::Additive, flight_time, 0.033, 0.3)
      .at(from)
      .size(size)
      .color(color)
      .move_to(to)
      .grow(0)
      .fade(0.1f, 1.0f);
  PlaySounds({"ef064", "ef063"});
}

bool CFireball::Update(double dt) {
  constexpr double interval = 0.025;
  for (Tick tick : Every(interval, dt)) {
    // Each puff is placed by its tick and not by the end of the frame, which spreads them over a
    // long frame. At 0.1 s with a step of 0.05 s, index 1 stands for 0.075 s, or 0.15 of a flight
    // of 0.5 s.
    const auto progress = static_cast<float>((time - dt + interval * tick.index) / flightTime_);
    const float scale = Below(0.7f, 0.8f) * size_;
    SpawnTintedSmokePuff(from_ + (to_ - from_) * progress, color_, scale, {}, 0.4);
  }
  return time < flightTime_;
}

void SpawnFireball(Vector3 from, Vector3 to, double flight_time, bool orange) {
  const FireballStyle& style = orange ? orange_fireball : blue_fireball;
  SpawnFlash(from, style.flash, style.flash_end, 6, 0.5, 0);
  // On the spot there is no way to go: the jitter alone sets it.
  const Vector3 way = to - from;
  const Vector3 ahead = length(way) > 0 ? normalize(way) : Vector3{};
  // The way ahead outweighs the jitter three to one. This first draw tilts the spray as a whole,
  // and the one in the loop scatters the single puffs around it.
  const Vector3 launch = normalize(ahead * 3 + RandomDirection());
  for (int i = 0; i < 8; ++i) {
    const Vector3 spray = normalize(launch * 3 + RandomDirection());
    const float speed = Between(2, 3);
    SpawnTintedSmokePuff(from, style.puffs, Below(0.9f, 1.2f), spray * speed, 0.4);
  }
  SpawnEffect<CFireball>(from, to, style.puffs, flight_time, 3.0f);
  PlaySounds({"ef063", "ef064", "ef704", "ef703"}, flight_time);
  // Its clock starts at minus the flight time, so it comes alive as the ball arrives.
  SpawnEffect<CFire>(CFire::Settings{.position = to,
                                     .smokeSize = 4,
                                     .coneSize = 0,
                                     .emberSize = 0.5f,
                                     .emberSpread = 12,
                                     .emberCount = 18,
                                     .smokeColour = style.smoke,
                                     .emberColour = style.embers,
                                     .lowSlot = false,
                                     .emberInterval = 0.03,
                                     .emberLifetime = 1.6})
      .time = -flight_time;
}
