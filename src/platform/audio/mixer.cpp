/*
 * Sums the playing voices into 16-bit stereo frames. Each buffer owns its voice and lists a bare
 * pointer to it in a state that it shares with the mixer, whose mutex keeps changes to a buffer
 * from meeting a mix in progress on another thread. The sum is built in floating point, a block at
 * a time, and is rounded and clipped only once all voices are in it.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/audio/voice.h"
#include "platform/math/convert.h"

namespace audio {

struct MixerState {
  std::mutex mutex;            ///< Guards the list and the voices in it.
  std::vector<Voice*> voices;  ///< In the order of their creation, so that the sum is always rounded alike.
};

namespace {

constexpr uint32_t min_rate = 100;
constexpr uint32_t max_rate = 200'000;

int16_t round_and_clip(float sample) { return math::saturate<int16_t>(sample + (sample < 0 ? -0.5 : 0.5)); }

}  // namespace

Buffer::Buffer(std::shared_ptr<MixerState> mixer, std::unique_ptr<Voice> voice)
    : mixer_(std::move(mixer)), voice_(std::move(voice)) {
  const std::lock_guard lock(mixer_->mutex);
  mixer_->voices.push_back(voice_.get());
}

// The pointer must leave the list before the voice is freed, which happens after this body, or a
// mix could still reach it.
Buffer::~Buffer() {
  const std::lock_guard lock(mixer_->mutex);
  std::erase(mixer_->voices, voice_.get());
}

const PcmFormat& Buffer::format() const { return voice_->format; }

size_t Buffer::size() const { return voice_->data.size(); }

void Buffer::write(size_t offset, platform::ByteView bytes) {
  offset %= size();
  bytes = bytes.first(std::min(bytes.size(), size()));
  // In a buffer of 1,000 bytes, 300 bytes written at 900 put 100 at the end and 200 at the start.
  const size_t before_end = std::min(bytes.size(), size() - offset);
  const std::lock_guard lock(mixer_->mutex);
  std::ranges::copy(bytes.first(before_end), voice_->data.data() + offset);
  std::ranges::copy(bytes.subspan(before_end), voice_->data.data());
}

void Buffer::play(bool looping) {
  const std::lock_guard lock(mixer_->mutex);
  voice_->play(looping);
}

void Buffer::stop() {
  const std::lock_guard lock(mixer_->mutex);
  voice_->playback = Playback::Stopped;
}

Playback Buffer::playback() const {
  const std::lock_guard lock(mixer_->mutex);
  return voice_->playback;
}

size_t Buffer::play_cursor() const {
  const std::lock_guard lock(mixer_->mutex);
  return voice_->play_cursor();
}

int Buffer::volume() const {
  const std::lock_guard lock(mixer_->mutex);
  return voice_->volume;
}

void Buffer::set_volume(int attenuation) {
  const std::lock_guard lock(mixer_->mutex);
  voice_->volume = std::clamp(attenuation, silent_volume, full_volume);
}

void Buffer::set_pan(int pan) {
  const std::lock_guard lock(mixer_->mutex);
  voice_->pan = std::clamp(pan, silent_volume, -silent_volume);
}

Mixer::Mixer() : state_(std::make_shared<MixerState>()) {}

bool Mixer::supports(const PcmFormat& format) {
  // The last comparison refuses a format whose block_align does not fit the rest: 16-bit stereo
  // must have 4 bytes a frame.
  return (format.channels == 1 || format.channels == 2) && (format.bits == 8 || format.bits == 16) &&
         format.rate >= min_rate && format.rate <= max_rate &&
         format == PcmFormat::of(format.channels, format.rate, format.bits);
}

std::unique_ptr<Buffer> Mixer::create_buffer(const PcmFormat& format, size_t size) {
  // A size of at least one frame also keeps size() above 0, which write needs for its remainder.
  if (!supports(format) || size < format.block_align || size > max_sound_size) return nullptr;
  return std::make_unique<Buffer>(state_, std::make_unique<Voice>(format, size));
}

void Mixer::mix(std::span<Frame> output) {
  const std::lock_guard lock(state_->mutex);
  while (!output.empty()) {
    Block sum{.size = std::min(output.size(), Block::capacity)};
    for (Voice* voice : state_->voices) voice->add_to(sum);
    for (size_t i = 0; i < sum.size; ++i) output[i] = {round_and_clip(sum.left[i]), round_and_clip(sum.right[i])};
    output = output.subspan(sum.size);
  }
}

}  // namespace audio
