/*
 * Plays a stage effect through the hook that the staging supplies, and does nothing while the hook
 * is unset.
 */
#include "battle/stage/staging_hooks.h"

#include "device/sound/cache/playback.h"

namespace velmo::battle {

void install_stage_effect(int32_t kind, unit::unit_t& unit, bool silent) {
  if (!stage_staging_hooks.install_effect) return;
  if (!silent) {
    stage_staging_hooks.install_effect(kind, unit);
    return;
  }
  // Saves the levels on construction, so it must be declared before the gains are set to 0; its
  // destructor puts them back on leaving the function.
  struct restore_t {
    int effects = sound::effect_level();
    int voices = sound::voice_level();
    ~restore_t() { sound::set_gains(effects, voices); }
  } restore;
  sound::set_gains(0, 0);
  stage_staging_hooks.install_effect(kind, unit);
}

}  // namespace velmo::battle
