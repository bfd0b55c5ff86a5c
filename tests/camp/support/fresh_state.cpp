#include "camp/support/fresh_state.h"

#include "battle/support/fresh_state.h"
#include "camp/queries/running_battle.h"

void KeepCampFresh(FreshProcess& fresh) {
  fresh.keep(gamedata::RunningBattleHook);
  KeepBattleFresh(fresh);
}
