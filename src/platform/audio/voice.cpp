#include "platform/audio/voice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace audio {
namespace {

float amplitude(int attenuation) {
  constexpr float attenuation_per_decade = 2000;
  return attenuation <= silent_volume ? 0 : std::pow(10.0f, static_cast<float>(attenuation) / attenuation_per_decade);
}

/// Takes every `stride`th byte's sample, on the scale of 16 bits.
void convert(const uint8_t* bytes, size_t stride, uint16_t bits, std::span<float> samples) {
  if (bits == 8) {
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>((bytes[i * stride] - 128) * 256);
    return;
  }
  for (size_t i = 0; i < samples.size(); ++i) {
    int16_t sample;
    std::memcpy(&sample, bytes + i * stride, sizeof sample);
    samples[i] = sample;
  }
}

/// Goes through the whole capacity, a fixed count that the compiler can vectorise.
void add_gliding(Block::Channel& __restrict sum, const Block::Channel& __restrict samples, size_t size, float from,
                 float to) {
  const float step = (to - from) / static_cast<float>(size);
  for (int i = 0; i < int{Block::capacity}; ++i) sum[i] += samples[i] * (from + step * static_cast<float>(i));
}

}  // namespace

Voice::Voice(const PcmFormat& format, size_t size)
    : format(format), data(size, format.silence()), resampler_(format.rate, format.channels) {}

void Voice::play(bool looping) {
  if (playback == Playback::Stopped) gains_.reset();
  if (next_frame_ == frame_count()) rewind();
  playback = looping ? Playback::Looping : Playback::Once;
}

void Voice::add_to(Block& sum) {
  if (playback == Playback::Stopped) return;
  std::array<Block::Channel, 2> own{};
  const Resampler::Channels input = resampler_.input_for(sum.size);
  for (size_t channel = 0; channel < format.channels; ++channel) read_channel(channel, input[channel]);
  resampler_.produce({std::span(own[0]).first(sum.size), std::span(own[1]).first(sum.size)});
  advance(input[0].size());

  const Gains to = wanted_gains(), from = gains_.value_or(to);
  add_gliding(sum.left, own[0], sum.size, from.left, to.left);
  add_gliding(sum.right, own[format.channels - 1], sum.size, from.right, to.right);
  gains_ = to;
}

Voice::Gains Voice::wanted_gains() const {
  return {amplitude(volume - std::max(pan, 0)), amplitude(volume + std::min(pan, 0))};
}

void Voice::read_channel(size_t channel, std::span<float> samples) const {
  for (size_t frame = next_frame_; !samples.empty(); frame = 0) {
    const size_t count = std::min(samples.size(), frame_count() - frame);
    const size_t offset = frame * format.block_align + channel * format.bits / 8;
    if (count > 0) convert(&data[offset], format.block_align, format.bits, samples.first(count));
    samples = samples.subspan(count);
    if (playback != Playback::Looping) break;
  }
  std::ranges::fill(samples, 0.0f);
}

void Voice::advance(size_t frames) {
  next_frame_ += frames;
  if (playback == Playback::Looping) next_frame_ %= frame_count();
  if (next_frame_ < frame_count()) return;
  frames_past_end_ += std::exchange(next_frame_, frame_count()) - frame_count();
  if (frames_past_end_ < resampler_.memory()) return;
  playback = Playback::Stopped;
  rewind();
}

void Voice::rewind() {
  next_frame_ = frames_past_end_ = 0;
  resampler_.reset();
}

}  // namespace audio
