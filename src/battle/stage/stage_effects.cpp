/*
 * Installs an immediate effect on a marker made for the unit, muting the sound gains around the
 * installation when asked.
 */
#include "battle/stage/stage_effects.h"

#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/marks/mark.h"
#include "device/sound/cache/playback.h"

namespace velmo::battle {

namespace {

/// Gives the sound settings back as they were.
struct silence_t {
  silence_t() { sound::set_gains(0, 0); }
  ~silence_t() { sound::set_gains(effects, voices); }

  // Member initialisers run before the constructor's body, so the levels are saved before they are
  // set to 0.
  int effects = sound::effect_level();
  int voices = sound::voice_level();
};

}  // namespace

void install_stage_effect(int32_t kind, unit::unit_t& unit, bool silent) {
  single_marker_t marker(unit);
  if (!silent) {
    install_effect({kind, 0}, marker, true);
    return;
  }
  // Lives to the end of the function, so the levels come back after the installation, even if it
  // throws.
  const silence_t silence;
  install_effect({kind, 0}, marker, true);
}

}  // namespace velmo::battle
