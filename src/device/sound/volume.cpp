#include "device/sound/volume.h"

#include <cmath>

namespace {

/// Hundredths of a decibel for each factor of ten in gain.
constexpr double attenuation_per_decade = 3320.0;

}  // namespace

int PanToDirectSound(double pan) { return pan < 0 ? GainToAttenuation(1 + pan) : -GainToAttenuation(1 - pan); }

int velmo::sound::scale_volume(int attenuation, double factor) {
  if (attenuation <= audio::silent_volume) return audio::silent_volume;
  if (attenuation >= audio::full_volume) return GainToAttenuation(factor);
  return GainToAttenuation(std::pow(10.0, attenuation / attenuation_per_decade) * factor);
}
