#include "platform/audio/resampler.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <numbers>
#include <numeric>

#include "platform/audio/pcm.h"

namespace audio {
namespace {

constexpr size_t taps_at_lower_rate = 32;
constexpr double passband = 0.9;   // Where the filter cuts, as a part of the highest tone that both rates can carry.
constexpr double kaiser_beta = 7;  // Leaves about -70 dB of what is cut.
constexpr uint32_t max_rows = 2048;

using Lanes = float __attribute__((vector_size(16)));
constexpr size_t lane_count = sizeof(Lanes) / sizeof(float);
constexpr size_t taps_per_round = 2 * lane_count;

Lanes load(const float* values) {
  Lanes lanes;
  std::memcpy(&lanes, values, sizeof lanes);
  return lanes;
}

float dot_product(const float* a, const float* b, size_t size) {
  Lanes even{}, odd{};
  for (size_t i = 0; i < size; i += taps_per_round) {
    even += load(a + i) * load(b + i);
    odd += load(a + i + lane_count) * load(b + i + lane_count);
  }
  const Lanes sum = even + odd;
  return (sum[0] + sum[2]) + (sum[1] + sum[3]);
}

double sinc(double x) { return x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x); }

/// For x from -1 to 1. Not normalised.
double kaiser_window(double x) { return std::cyl_bessel_i(0.0, kaiser_beta * std::sqrt(std::max(0.0, 1 - x * x))); }

/// The weights for an output that lies `offset` (0 to 1) behind the last tap of the row's first half.
void fill_row(std::span<float> row, double offset, double cutoff) {
  const double half = static_cast<double>(row.size()) / 2;
  for (size_t tap = 0; tap < row.size(); ++tap) {
    const double distance = static_cast<double>(tap) - (half - 1) - offset;
    row[tap] = static_cast<float>(sinc(distance * cutoff) * kaiser_window(distance / half));
  }
  const float sum = std::accumulate(row.begin(), row.end(), 0.0f);
  for (float& weight : row) weight /= sum;
}

}  // namespace

/// From one output to the next, the input advances by `step / fractions` samples.
struct Resampler::Filter {
  explicit Filter(uint32_t rate)
      : step(rate / std::gcd(rate, output_rate)),
        fractions(output_rate / std::gcd(rate, output_rate)),
        fractions_per_row_log2(std::bit_width((fractions - 1) / max_rows)) {
    if (rate == output_rate) return;
    const size_t wanted = taps_at_lower_rate * std::max(rate, output_rate) / output_rate;
    taps = wanted / taps_per_round * taps_per_round;
    const double cutoff = passband * std::min(1.0, static_cast<double>(output_rate) / rate);
    for (uint32_t phase = 0; phase < fractions; phase += 1u << fractions_per_row_log2) {
      weights.resize(weights.size() + taps);
      fill_row(std::span(weights).last(taps), static_cast<double>(phase) / fractions, cutoff);
    }
  }

  const float* row(uint32_t phase) const { return &weights[(phase >> fractions_per_row_log2) * taps]; }

  uint32_t step;
  uint32_t fractions;
  int fractions_per_row_log2;  ///< Above 0 only for an unusual rate, whose neighbouring phases share a row.
  size_t taps = 1;
  std::vector<float> weights;  ///< Empty at the output's own rate.
};

std::shared_ptr<const Resampler::Filter> Resampler::filter_for(uint32_t rate) {
  static std::mutex mutex;
  static std::map<uint32_t, std::shared_ptr<const Filter>> filters;
  const std::lock_guard lock(mutex);
  auto& filter = filters[rate];
  if (!filter) filter = std::make_shared<Filter>(rate);
  return filter;
}

Resampler::Resampler(uint32_t rate) : filter_(filter_for(rate)) { reset(); }

size_t Resampler::memory() const { return filter_->taps - 1; }

void Resampler::reset() {
  input_.assign(memory() / 2, 0.0f);
  phase_ = 0;
}

std::span<float> Resampler::input_for(size_t count) {
  const size_t held = input_.size();
  if (count > 0)
    input_.resize(std::max(held, (phase_ + (count - 1) * filter_->step) / filter_->fractions + filter_->taps));
  return std::span(input_).subspan(held);
}

void Resampler::produce(std::span<float> output) {
  const Filter& filter = *filter_;
  if (filter.weights.empty()) {
    std::ranges::copy(input_, output.begin());
    input_.clear();
    return;
  }
  const uint32_t whole_step = filter.step / filter.fractions, part_step = filter.step % filter.fractions;
  auto first_tap = input_.begin();
  for (float& sample : output) {
    sample = dot_product(&*first_tap, filter.row(phase_), filter.taps);
    phase_ += part_step;
    const bool carry = phase_ >= filter.fractions;
    phase_ -= carry ? filter.fractions : 0;
    first_tap += whole_step + carry;
  }
  input_.erase(input_.begin(), first_tap);
}

}  // namespace audio
