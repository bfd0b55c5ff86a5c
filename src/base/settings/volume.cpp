#include "base/settings/volume.h"

#include <algorithm>
#include <cmath>

#include "base/settings/options.h"
#include "platform/math/convert.h"

namespace {

constexpr double millibels_per_decade = 3320.0000000000005;

/// From 0 to `full_level`.
int32_t LinearLevel(int32_t volume, int32_t mute) {
  if (mute || MasterMute) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{volume} * MasterVolume, 0, full_level));
}

int32_t LogarithmicLevel(int32_t linear) {
  if (linear == 0) return 0;
  const double millibels = millibels_per_decade * std::log10(double(linear) / full_level);
  return full_level + std::max(-full_level, math::truncate(millibels));
}

}  // namespace

int32_t GetEffectsLevel() { return LogarithmicLevel(LinearLevel(SoundVolume, SoundMute)); }
int32_t GetVoiceLevel() { return LogarithmicLevel(LinearLevel(VoiceVolume, VoiceMute)); }
int32_t GetMusicLevel() { return LinearLevel(MusicVolume, MusicMute); }
int32_t GetMusicMillibels() { return LogarithmicLevel(GetMusicLevel()) - full_level; }
