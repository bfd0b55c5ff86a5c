#include "effect/battle/elements/breath.h"

#include <algorithm>

#include "effect/battle/basic/puffs.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

constexpr double stream_speed = 100;  ///< Units a second.

void SpawnStreams(Vector3 from, Vector3 to, uint32_t color, float size, double duration) {
  constexpr double interval = 0.2;
  const int count = std::max(1, math::truncate(duration / interval));
  for (int i = 0; i < count; ++i) SpawnEffect<CFireBreath>(from, to, color, size, interval * i);
  PlaySounds({"ef064", "ef063"});
}

}  // namespace

CFireBreath::CFireBreath(Vector3 from, Vector3 to, uint32_t color, float size, double delay)
    : travel_(length(to - from) / stream_speed), from_(from), to_(to), size_(size), color_(color) {
  time = -delay;
}

bool CFireBreath::Update(double dt) {
  for (Tick tick : Every(0.01, dt)) {
    const auto way = static_cast<float>(tick.time / travel_);
    const float size = Below(0.7f, 0.8f) * size_ * (0.8f * way + 0.2f);
    SpawnBreathPuff(lerp(from_, to_, way), color_, size, Slot::Overlay, 0.4);
  }
  return time < travel_;
}

void SpawnFireBreathOrange(Vector3 from, Vector3 to, float size, double duration) {
  SpawnStreams(from, to, 0xC8C85032, size, duration);
}

void SpawnFireBreathBlue(Vector3 from, Vector3 to, float size, double duration) {
  SpawnStreams(from, to, 0xC86464C8, size, duration);
}

void SpawnFireBreathYellow(Vector3 from, Vector3 to, float size, double duration) {
  SpawnStreams(from, to, 0xC8969632, size, duration);
}

void SpawnFireBreathGreen(Vector3 from, Vector3 to, float size, double duration) {
  SpawnStreams(from, to, 0xC832C832, size, duration);
}
