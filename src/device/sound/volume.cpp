#include "device/sound/volume.h"

#include <algorithm>
#include <cmath>

#include "platform/math/convert.h"

namespace {

/// One step above 3320, so that a power of ten is not truncated to the value below its own.
constexpr double attenuation_per_decade = 3320.0000000000005;

}  // namespace

int GainToAttenuation(double gain) {
  if (gain <= 0) return audio::silent_volume;
  if (gain >= 1) return audio::full_volume;
  return std::max(math::truncate(attenuation_per_decade * std::log10(gain)), audio::silent_volume);
}

int PanToDirectSound(double pan) { return pan < 0 ? GainToAttenuation(1 + pan) : -GainToAttenuation(1 - pan); }

int velmo::sound::scale_volume(int attenuation, double factor) {
  if (attenuation <= audio::silent_volume) return audio::silent_volume;
  if (attenuation >= audio::full_volume) return GainToAttenuation(factor);
  return GainToAttenuation(std::pow(10.0, attenuation / 3320.0) * factor);
}
