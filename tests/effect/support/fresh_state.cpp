/*
 * Has a FreshProcess clear the effects and keep four effect globals, then script state.
 */
#include "effect/support/fresh_state.h"

#include "effect/list/effect_list.h"
#include "script/support/fresh_state.h"

void KeepEffectFresh(FreshProcess& fresh) {
  fresh.reset(ClearAllEffects).keep(globalUpdateMask, currentEffectVolume, inMask2Update, frameDt);
  KeepScriptFresh(fresh);
}
