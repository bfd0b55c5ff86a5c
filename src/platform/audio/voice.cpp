/*
 * Plays one sound into the mix. For each block, the resampler tells how much input it lacks, that
 * much is read from `data` as floats and filtered, the read position moves on, and the result is
 * added with gliding gains. The read position and the input held by the resampler belong together,
 * so `rewind` clears both. A sound played once stays active behind its last frame until the
 * resampler's memory has run out.
 */
#include "platform/audio/voice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace audio {
namespace {

// Attenuation counts in hundredths of a decibel: -2000 gives 0.1 and -600 about 0.5. From
// `silent_volume` down the result is exactly 0, which the power alone would never reach.
float amplitude(int attenuation) {
  constexpr float attenuation_per_decade = 2000;
  return attenuation <= silent_volume ? 0 : std::pow(10.0f, static_cast<float>(attenuation) / attenuation_per_decade);
}

constexpr size_t frames_per_group = 4;

/// A sample on the scale of 16 bits.
float level(int16_t sample) { return sample; }
// Unsigned samples rest at 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
float level(uint8_t sample) { return static_cast<float>((sample - 128) * 256); }

/// Lanes of `T`, as many as a template asks for.
template <typename T, size_t count>
struct Vector {
  typedef T type __attribute__((vector_size(count * sizeof(T))));
};

/// Splits `count` frames into the samples of their channels, a group of frames at a time.
template <typename Stored, size_t channels>
void split(const uint8_t* frames, size_t count, const std::array<float*, channels>& into) {
  constexpr size_t group_samples = frames_per_group * channels;
  using Group = typename Vector<Stored, group_samples>::type;
  using Levels = typename Vector<float, group_samples>::type;
  using ChannelLevels = Vector<float, frames_per_group>::type;
  size_t frame = 0;
  for (; frame + frames_per_group <= count; frame += frames_per_group) {
    Group group;
    std::memcpy(&group, frames + frame * channels * sizeof(Stored), sizeof group);
    Levels levels = __builtin_convertvector(group, Levels);
    // Has to give the same as `level`, which converts the frames left over behind the last full
    // group.
    if constexpr (std::is_same_v<Stored, uint8_t>) levels = (levels - 128) * 256;
    std::array<ChannelLevels, channels> by_channel;
    if constexpr (channels == 1) {
      by_channel = {levels};
    } else {
      by_channel = {ChannelLevels{levels[0], levels[2], levels[4], levels[6]},
                    ChannelLevels{levels[1], levels[3], levels[5], levels[7]}};
    }
    for (size_t channel = 0; channel < channels; ++channel) {
      std::memcpy(into[channel] + frame, &by_channel[channel], sizeof by_channel[channel]);
    }
  }
  for (; frame < count; ++frame) {
    for (size_t channel = 0; channel < channels; ++channel) {
      Stored sample;
      std::memcpy(&sample, frames + (frame * channels + channel) * sizeof(Stored), sizeof sample);
      into[channel][frame] = level(sample);
    }
  }
}

template <typename Stored>
void split(const uint8_t* frames, size_t count, const Resampler::Channels& into, size_t at, size_t channels) {
  if (channels == 1) {
    split<Stored, 1>(frames, count, {into[0].data() + at});
  } else {
    split<Stored, 2>(frames, count, {into[0].data() + at, into[1].data() + at});
  }
}

/// Goes through the whole capacity, a fixed count that the compiler can vectorise.
void add_gliding(Block::Channel& __restrict sum, const Block::Channel& __restrict samples, size_t size, float from,
                 float to) {
  // The last sample stops one step short of `to`, where the next block begins. Behind `size` the
  // caller's samples are zero, so the rest of the capacity adds nothing.
  const float step = (to - from) / static_cast<float>(size);
  for (int i = 0; i < int{Block::capacity}; ++i) sum[i] += samples[i] * (from + step * static_cast<float>(i));
}

}  // namespace

Voice::Voice(const PcmFormat& format, size_t size)
    : format(format), data(size, format.silence()), resampler_(format.rate, format.channels) {}

void Voice::play(bool looping) {
  // Without an earlier gain, the first block starts at the wanted level instead of gliding from
  // where the last playback ended.
  if (playback == Playback::Stopped) gains_.reset();
  // The sound has been read to its end and only the filter's tail is still coming out, so it
  // starts over. Anywhere else it goes on from its position.
  if (next_frame_ == frame_count()) rewind();
  playback = looping ? Playback::Looping : Playback::Once;
}

void Voice::add_to(Block& sum) {
  if (playback == Playback::Stopped) return;
  std::array<Block::Channel, 2> own{};
  const Resampler::Channels input = resampler_.input_for(sum.size);
  read(input);
  resampler_.produce({std::span(own[0]).first(sum.size), std::span(own[1]).first(sum.size)});
  // Comes after `produce`, because it may rewind and so reset the resampler. Only the span's
  // length is used, as `produce` has already changed the samples behind it.
  advance(input[0].size());

  const Gains to = wanted_gains(), from = gains_.value_or(to);
  add_gliding(sum.left, own[0], sum.size, from.left, to.left);
  // For mono this is channel 0 again, so both sides get the same samples.
  add_gliding(sum.right, own[format.channels - 1], sum.size, from.right, to.right);
  gains_ = to;
}

Voice::Gains Voice::wanted_gains() const {
  // Pan only ever lowers the far side: volume 0 with pan 1000 gives -1000 on the left and 0 on the
  // right.
  return {amplitude(volume - std::max(pan, 0)), amplitude(volume + std::min(pan, 0))};
}

void Voice::read(const Resampler::Channels& input) const {
  const size_t wanted = input[0].size();
  size_t done = 0;
  // Later pieces start at frame 0. With 100 frames, position 90 and 25 wanted, a loop takes 10 and
  // then 15; a sound played once takes 10 and leaves 15 to the silence below.
  for (size_t frame = next_frame_; done < wanted; frame = 0) {
    const size_t count = std::min(wanted - done, frame_count() - frame);
    const uint8_t* frames = data.data() + frame * format.block_align;
    if (format.bits == 8) {
      split<uint8_t>(frames, count, input, done, format.channels);
    } else {
      split<int16_t>(frames, count, input, done, format.channels);
    }
    done += count;
    if (playback != Playback::Looping) break;
  }
  for (size_t channel = 0; channel < format.channels; ++channel) std::ranges::fill(input[channel].subspan(done), 0.0f);
}

void Voice::advance(size_t frames) {
  next_frame_ += frames;
  if (playback == Playback::Looping) next_frame_ %= frame_count();
  if (next_frame_ < frame_count()) return;
  // The position stays at the end while the excess is counted: 90 + 25 of 100 frames leaves it at
  // 100 and adds 15.
  frames_past_end_ += std::exchange(next_frame_, frame_count()) - frame_count();
  // Until this much silence has gone in, the filter still holds some of the sound, and stopping
  // would cut it off.
  if (frames_past_end_ < resampler_.memory()) return;
  playback = Playback::Stopped;
  rewind();
}

void Voice::rewind() {
  next_frame_ = frames_past_end_ = 0;
  resampler_.reset();
}

}  // namespace audio
