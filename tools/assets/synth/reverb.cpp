#include "assets/synth/reverb.h"

#include <array>
#include <cmath>

namespace assets::synth {
namespace {

class Delay {
 public:
  Delay(size_t length) : samples_(length) {}

  size_t length() const { return samples_.size(); }
  float oldest() const { return samples_[position_]; }

  void push(float sample) {
    samples_[position_] = sample;
    if (++position_ == samples_.size()) position_ = 0;
  }

 private:
  Signal samples_;
  size_t position_ = 0;
};

/// Four delays that feed one another, behind all-pass filters that blur each sound into many.
/// Their lengths are primes, so that no two echoes keep falling together.
class Room {
 public:
  explicit Room(double seconds) {
    for (size_t i = 0; i < walls; ++i) {
      losses_[i] = static_cast<float>(std::pow(0.001, static_cast<double>(walls_[i].length()) / sample_rate / seconds));
    }
  }

  /// The echo on the left and on the right.
  std::array<float, 2> next(float sample) {
    constexpr float brightness = 0.55f;
    constexpr float floor = 1e-15f;  // Keeps the tail out of the slow subnormal numbers.
    sample = blur(sample + floor);
    float total = 0;
    for (size_t i = 0; i < walls; ++i)
      total += echoes_[i] += brightness * (walls_[i].oldest() * losses_[i] - echoes_[i]);
    for (size_t i = 0; i < walls; ++i) walls_[i].push(sample + echoes_[i] - total * 2 / walls);
    return {echoes_[0] - echoes_[2], echoes_[1] - echoes_[3]};
  }

 private:
  static constexpr size_t walls = 4;

  float blur(float sample) {
    constexpr float diffusion = 0.65f;
    for (Delay& delay : blurs_) {
      const float stored = sample + diffusion * delay.oldest();
      sample = delay.oldest() - diffusion * stored;
      delay.push(stored);
    }
    return sample;
  }

  std::array<Delay, 4> blurs_{149, 241, 397, 613};
  std::array<Delay, walls> walls_{1693, 2083, 2593, 3187};
  std::array<float, walls> losses_{};
  std::array<float, walls> echoes_{};
};

}  // namespace

void add_reverb(std::span<Signal> channels, double amount, double seconds) {
  if (amount <= 0) return;
  const size_t length = channels.front().size() + samples_in(seconds);
  for (Signal& channel : channels) channel.resize(length);
  Room room(seconds);
  for (size_t i = 0; i < length; ++i) {
    const auto echo = room.next((channels.front()[i] + channels.back()[i]) / 2);
    for (size_t side = 0; side < channels.size(); ++side) channels[side][i] += static_cast<float>(amount) * echo[side];
  }
}

}  // namespace assets::synth
