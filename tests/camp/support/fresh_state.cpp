/*
 * Registers the camp's units and battle hook with `fresh`, then the battle's own state.
 */
#include "camp/support/fresh_state.h"

#include "battle/support/fresh_state.h"
#include "camp/frame/camp_units.h"
#include "camp/queries/running_battle.h"

void KeepCampFresh(FreshProcess& fresh) {
  fresh.reset(CampUnits_Reset).keep(gamedata::RunningBattleHook);
  KeepBattleFresh(fresh);
}
