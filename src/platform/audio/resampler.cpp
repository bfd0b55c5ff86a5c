#include "platform/audio/resampler.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <numbers>
#include <numeric>
#include <type_traits>
#include <utility>

#include "platform/audio/pcm.h"

namespace audio {
namespace {

constexpr size_t taps_at_lower_rate = 32;
constexpr double passband = 0.9;   // Where the filter cuts, as a part of the highest tone that both rates can carry.
constexpr double kaiser_beta = 7;  // Leaves about -70 dB of what is cut.
constexpr uint32_t max_rows = 2048;

// A round takes eight taps at once, as two sums of four lanes side by side. Every function that handles lanes is
// inlined into the filter's pass, and so compiled for the processor that the pass is compiled for: rounds never cross a
// call, whose registers would depend on that processor.
#pragma GCC diagnostic ignored "-Wpsabi"
using Round = float __attribute__((vector_size(32)));
using Lanes = float __attribute__((vector_size(16)));
constexpr size_t lane_count = sizeof(Lanes) / sizeof(float);
constexpr size_t taps_per_round = sizeof(Round) / sizeof(float);

/// Every rate up to 55 kHz takes this many rounds, a count that the compiler can unroll.
constexpr size_t usual_rounds = taps_at_lower_rate / taps_per_round;

template <typename Vector>
[[gnu::always_inline]] inline Vector load(const float* values) {
  Vector vector;
  std::memcpy(&vector, values, sizeof vector);
  return vector;
}

[[gnu::always_inline]] inline void store(float* values, Lanes lanes) { std::memcpy(values, &lanes, sizeof lanes); }

/// The products of one row of weights with the taps of each channel, added up round by round, and then the two halves
/// of the rounds' lanes. The sums start from the first round's products, which gives what adding them to zero gives,
/// but for the sign of a zero.
template <size_t channels>
class LaneSums {
 public:
  using Taps = std::array<const float*, channels>;

  /// A count of rounds known to the compiler is unrolled.
  template <typename Rounds>
  [[gnu::always_inline]] LaneSums(const Taps& taps, const float* weights, Rounds rounds) {
    const Round first_weights = load<Round>(weights);
    for (size_t channel = 0; channel < channels; ++channel) sums_[channel] = load<Round>(taps[channel]) * first_weights;
    if constexpr (std::is_integral_v<Rounds>) {
      for (size_t round = 1; round < rounds; ++round) add_round(taps, weights, round);
    } else {
      add_rounds(taps, weights, std::make_index_sequence<rounds>());
    }
  }

  [[gnu::always_inline]] Lanes operator[](size_t channel) const {
    const Round sum = sums_[channel];
    return __builtin_shufflevector(sum, sum, 0, 1, 2, 3) + __builtin_shufflevector(sum, sum, 4, 5, 6, 7);
  }

 private:
  template <size_t... round>
  [[gnu::always_inline]] void add_rounds(const Taps& taps, const float* weights, std::index_sequence<0, round...>) {
    (add_round(taps, weights, round), ...);
  }

  [[gnu::always_inline]] void add_round(const Taps& taps, const float* weights, size_t round) {
    const size_t at = round * taps_per_round;
    const Round round_weights = load<Round>(weights + at);
    for (size_t channel = 0; channel < channels; ++channel)
      sums_[channel] += load<Round>(taps[channel] + at) * round_weights;
  }

  std::array<Round, channels> sums_;
};

/// A sum's lanes, added as (0 + 2) + (1 + 3).
[[gnu::always_inline]] inline float add_lanes(Lanes sum) { return (sum[0] + sum[2]) + (sum[1] + sum[3]); }

/// The same for a lane's worth of sums at once: lane i of the result adds up `sums[i]`.
[[gnu::always_inline]] inline Lanes add_lanes(const std::array<Lanes, lane_count>& sums) {
  const Lanes low =
      __builtin_shufflevector(sums[0], sums[1], 0, 1, 4, 5) + __builtin_shufflevector(sums[0], sums[1], 2, 3, 6, 7);
  const Lanes high =
      __builtin_shufflevector(sums[2], sums[3], 0, 1, 4, 5) + __builtin_shufflevector(sums[2], sums[3], 2, 3, 6, 7);
  return __builtin_shufflevector(low, high, 0, 2, 4, 6) + __builtin_shufflevector(low, high, 1, 3, 5, 7);
}

/// One pass of the filter over the input of one block. Everything it needs lies in this value, which the stores to the
/// output cannot touch.
struct Pass {
  std::array<const float*, Resampler::max_channels> input;
  const float* weights;
  int fractions_per_row_log2;
  uint32_t whole_step;
  uint32_t part_step;
  uint32_t fractions;
  uint32_t phase;
  size_t first_tap = 0;  ///< Where the next output starts; at the end, how much input the pass used up.

  template <size_t channels, typename Rounds>
  [[gnu::always_inline]] LaneSums<channels> next_sums(Rounds rounds) {
    typename LaneSums<channels>::Taps taps;
    for (size_t channel = 0; channel < channels; ++channel) taps[channel] = input[channel] + first_tap;
    const LaneSums<channels> sums(taps, weights + (phase >> fractions_per_row_log2) * rounds * taps_per_round, rounds);
    phase += part_step;
    const bool carry = phase >= fractions;
    phase -= carry ? fractions : 0;
    first_tap += whole_step + carry;
    return sums;
  }
};

/// Makes the output a lane's worth of samples at a time, so that their sums are added up together. The pass is copied,
/// so that its walk through the input stays in registers.
template <size_t channels, typename Rounds>
[[gnu::always_inline]] inline void filter_channels(Pass& pass, const Resampler::Channels& output, Rounds rounds) {
  static_assert(lane_count == 4);
  Pass walk = pass;
  const size_t count = output[0].size();
  size_t done = 0;
  for (; done + lane_count <= count; done += lane_count) {
    const std::array<LaneSums<channels>, lane_count> sums{
        walk.next_sums<channels>(rounds), walk.next_sums<channels>(rounds), walk.next_sums<channels>(rounds),
        walk.next_sums<channels>(rounds)};
    for (size_t channel = 0; channel < channels; ++channel) {
      store(&output[channel][done],
            add_lanes({sums[0][channel], sums[1][channel], sums[2][channel], sums[3][channel]}));
    }
  }
  for (; done < count; ++done) {
    const LaneSums<channels> sums = walk.next_sums<channels>(rounds);
    for (size_t channel = 0; channel < channels; ++channel) output[channel][done] = add_lanes(sums[channel]);
  }
  pass = walk;
}

[[gnu::always_inline]] inline void filter_block(Pass& pass, size_t channels, size_t rounds,
                                                const Resampler::Channels& output) {
  const std::integral_constant<size_t, usual_rounds> usual;
  if (channels == 1) {
    rounds == usual ? filter_channels<1>(pass, output, usual) : filter_channels<1>(pass, output, rounds);
  } else {
    rounds == usual ? filter_channels<2>(pass, output, usual) : filter_channels<2>(pass, output, rounds);
  }
}

// The same code twice, for every processor and for those with lanes wide enough for a whole round. Both add up the
// same numbers in the same order, so that they sound exactly alike.

void filter_on_any_processor(Pass& pass, size_t channels, size_t rounds, const Resampler::Channels& output) {
  filter_block(pass, channels, rounds, output);
}

#ifdef __x86_64__
__attribute__((target("avx"))) void filter_with_avx(Pass& pass, size_t channels, size_t rounds,
                                                    const Resampler::Channels& output) {
  filter_block(pass, channels, rounds, output);
}
#endif

void filter_fastest(Pass& pass, size_t channels, size_t rounds, const Resampler::Channels& output) {
#ifdef __x86_64__
  static const bool avx = __builtin_cpu_supports("avx");
  if (avx) return filter_with_avx(pass, channels, rounds, output);
#endif
  filter_on_any_processor(pass, channels, rounds, output);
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

Resampler::Resampler(uint32_t rate, size_t channels) : filter_(filter_for(rate)), channels_(channels) { reset(); }

size_t Resampler::memory() const { return filter_->taps - 1; }

void Resampler::reset() {
  for (size_t channel = 0; channel < channels_; ++channel) input_[channel].assign(memory() / 2, 0.0f);
  phase_ = 0;
}

Resampler::Channels Resampler::input_for(size_t count) {
  const size_t held = input_[0].size();
  const size_t wanted =
      count == 0 ? held : std::max(held, (phase_ + (count - 1) * filter_->step) / filter_->fractions + filter_->taps);
  Channels room;
  for (size_t channel = 0; channel < channels_; ++channel) {
    input_[channel].resize(wanted);
    room[channel] = std::span(input_[channel]).subspan(held);
  }
  return room;
}

void Resampler::produce(const Channels& output) {
  const Filter& filter = *filter_;
  if (filter.weights.empty()) {
    for (size_t channel = 0; channel < channels_; ++channel) {
      std::ranges::copy(input_[channel], output[channel].begin());
      input_[channel].clear();
    }
    return;
  }
  Pass pass{.input = {input_[0].data(), input_[1].data()},
            .weights = filter.weights.data(),
            .fractions_per_row_log2 = filter.fractions_per_row_log2,
            .whole_step = filter.step / filter.fractions,
            .part_step = filter.step % filter.fractions,
            .fractions = filter.fractions,
            .phase = phase_};
  filter_fastest(pass, channels_, filter.taps / taps_per_round, output);
  phase_ = pass.phase;
  for (size_t channel = 0; channel < channels_; ++channel) {
    input_[channel].erase(input_[channel].begin(), input_[channel].begin() + pass.first_tap);
  }
}

}  // namespace audio
