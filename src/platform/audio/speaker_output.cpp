/*
 * Opens the default output device through SDL, whose callback pulls frames from the source that
 * `start` was given. A nonzero `device_` means that the device is open and the audio subsystem is
 * held, so `stop` does nothing when called twice or before a start.
 */
#include <SDL.h>

#include <utility>

#include "platform/audio/output.h"

namespace audio {
namespace {

/// About 12 ms: short enough that a click is answered at once.
constexpr uint16_t frames_per_request = 512;

Driver describe_driver() {
  SDL_version version;
  SDL_GetVersion(&version);
  const std::string backend = SDL_GetCurrentAudioDriver();
  const char* const device = SDL_GetNumAudioDevices(SDL_FALSE) > 0 ? SDL_GetAudioDeviceName(0, SDL_FALSE) : nullptr;
  return {device ? device : backend, backend, {version.major, version.minor, version.patch, 0}};
}

class SpeakerOutput final : public Output {
 public:
  ~SpeakerOutput() override { stop(); }

  std::optional<Driver> start(Source source) override {
    stop();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::nullopt;
    source_ = std::move(source);
    device_ = open_device();
    if (device_ == 0) {
      // Given back here, because `stop` skips everything while `device_` is 0.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return std::nullopt;
    }
    // SDL opens devices paused, so the callback first runs after this.
    SDL_PauseAudioDevice(device_, SDL_FALSE);
    return describe_driver();
  }

  void stop() override {
    if (device_ == 0) return;
    // Closing ends the callbacks, so `source_` may be cleared only afterwards.
    SDL_CloseAudioDevice(std::exchange(device_, 0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    source_ = nullptr;
  }

 private:
  SDL_AudioDeviceID open_device() {
    SDL_AudioSpec wanted{};
    wanted.freq = output_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = output_format.channels;
    wanted.samples = frames_per_request;
    // The callback keeps the address of this member, so the object must stay in place while the
    // device is open.
    wanted.userdata = &source_;
    wanted.callback = [](void* source, Uint8* bytes, int size) {
      (*static_cast<Source*>(source))({reinterpret_cast<Frame*>(bytes), size / sizeof(Frame)});
    };
    return SDL_OpenAudioDevice(nullptr, SDL_FALSE, &wanted, nullptr, 0);
  }

  Source source_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<Output> make_speaker_output() { return std::make_unique<SpeakerOutput>(); }

}  // namespace audio
