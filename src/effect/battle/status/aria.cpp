/*
 * Draws streaks and pulsing rings around a point until a set time runs out. SpawnAriaByElement
 * picks three colours and a duration and makes the emitter. Update then spawns particles from the
 * size, scale, alpha and position held at that moment, so a change by the holder shows in new
 * particles only.
 */
#include "effect/battle/status/aria.h"

#include <iterator>

#include "effect/battle/basic/rings.h"
#include "effect/battle/basic/streaks.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

struct AriaColors {
  uint32_t ring, a, b;
};

AriaColors ColorsOf(int element) {
  constexpr AriaColors by_element[] = {{0xFF6446, 0xC83232, 0xC86432},
                                       {0x6464C8, 0x3232C8, 0x643296},
                                       {0x64F064, 0x64F064, 0x32C832},
                                       {0x969632, 0xC89664, 0x3C3C14},
                                       {0xC86496, 0x643296, 0x503C28}};
  // Elements count from 1 and the table from 0, so 5 reads the last row. The check must come
  // before the subtraction is used as an index.
  if (element < 1 || element > std::ssize(by_element)) return {argb::white, argb::white, argb::white};
  return by_element[element - 1];
}

}  // namespace

CAria::CAria(float size, Vector3 position, uint32_t ring_color, uint32_t color_a, uint32_t color_b, double duration)
    : duration_(duration),
      position_(position + Vector3{0, 0, -1}),
      size_(0.75f * size),
      ringColor_(ring_color),
      colorA_(color_a),
      colorB_(color_b) {
  PlaySe("ef805");
}

bool CAria::Update(double dt) {
  // Rings keep clear of both ends: with 1.2 s they come between 0.3 and 1.1 s, and with 0.4 s or
  // less there are none.
  if (ringsOn_ && time > 0.3 && time < duration_ - 0.1 && Every(0.2, dt).any()) {
    const float size = 2.4f * scale_ * size_;
    SpawnRing(with_alpha(ringColor_, alpha_), Slot::Additive, 0.6, "circle_17", position_, size).grow(size, EaseSquare);
  }
  for (Tick tick : Every(0.03, dt)) {
    EmitStreak(ringColor_, 3, 0.005f);
    EmitStreak(colorA_, 1.6f, 0.05f);
    EmitStreak(colorB_, 1.6f, 0.05f);
  }
  return time < duration_;
}

// The length counts in sizes of the aria, and the breadth in lengths of the streak.
void CAria::EmitStreak(uint32_t color, float least_length, float least_breadth) const {
  // With size_ 3, scale_ 1 and a least length of 3, a streak is 9 to 12 long.
  const float height = Between(least_length, least_length + 1) * scale_ * size_;
  const float width = Between(1, 2) * least_breadth * height;
  const uint32_t tint = RandomlyFaded(with_alpha(color, alpha_), 160, 255);
  const float rotation = RandomTurn();
  const float anchor = Between(1.8f, 2.4f);
  SpawnSparkStreakShrink(position_, tint, width, height, rotation, anchor, Seconds(0.5, 0.6));
}

CAria& SpawnAriaByElement(const SAriaRequest& request) {
  constexpr double usual_duration = 1.2;
  const auto [ring, a, b] = ColorsOf(math::truncate(request.element));
  return SpawnEffect<CAria>(request.size, request.position, ring, a, b,
                            request.duration == 0 ? usual_duration : request.duration);
}
