#include "platform/mesh/animation/animation_set.h"

#include <algorithm>
#include <cmath>

namespace mesh {
namespace {

/// An animation that is far shorter than a step reports its keys for no more cycles than this.
constexpr int max_cycles_per_step = 16;

}  // namespace

AnimationSet::AnimationSet(std::string name, double ticks_per_second, std::vector<FrameKeys> frames)
    : name_(std::move(name)),
      ticks_per_second_(ticks_per_second),
      frames_(std::make_shared<std::vector<FrameKeys>>(std::move(frames))) {
  for (const FrameKeys& keys : *frames_) period_ = std::max(period_, keys.last_tick() / ticks_per_second_);
}

double AnimationSet::cycle() const {
  if (playback_ == Playback::Once) return 0;
  return playback_ == Playback::PingPong ? 2 * period_ : period_;
}

double AnimationSet::tick_at(double position) const {
  if (position > period_ && cycle() > 0) {
    position = std::fmod(position, cycle());
    if (position > period_) position = cycle() - position;
  }
  return std::clamp(position, 0.0, period_) * ticks_per_second_;
}

std::vector<PassedKey> AnimationSet::keys_between(double from, double to) const {
  std::vector<PassedKey> passed;
  const auto pass_in_every_cycle = [&](double offset, const CallbackKey& key) {
    const double first = cycle() > 0 ? std::max(0.0, std::floor((from - offset) / cycle())) : 0;
    for (int i = 0; i < (cycle() > 0 ? max_cycles_per_step : 1); ++i) {
      const double position = (first + i) * cycle() + offset;
      if (position >= to) break;
      if (position >= from) passed.push_back({position, key});
    }
  };

  for (const CallbackKey& key : callback_keys_) {
    const double offset = std::max(0.0, key.tick / ticks_per_second_);
    if (offset > period_) continue;
    pass_in_every_cycle(offset, key);
    if (playback_ == Playback::PingPong && offset > 0 && offset < period_) pass_in_every_cycle(cycle() - offset, key);
  }
  std::ranges::stable_sort(passed, {}, &PassedKey::position);
  return passed;
}

}  // namespace mesh
