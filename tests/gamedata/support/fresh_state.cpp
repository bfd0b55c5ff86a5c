#include "gamedata/support/fresh_state.h"

#include "gamedata/player/user_dat.h"
#include "gamedata/rules/active_table.h"
#include "gamedata/script/game_reset.h"
#include "gamedata/tables/experience.h"
#include "gamedata/tables/owners.h"
#include "menu/support/fresh_state.h"
#include "script/stack/scripts.h"

void KeepGamedataFresh(FreshProcess& fresh) {
  fresh
      .reset([] {
        ReleaseScript();  // Its units hold the tables.
        velmo::reset_user_data();
        velmo::unload_all_tables();
      })
      .keep(velmo::LoadStagingTablesHook, velmo::UnloadStagingTablesHook, velmo::ResetActiveRulesHook)
      .keep(velmo::battle::port::TerminateBattleHook)
      .renew(velmo::expansion_found);  // Each test is a game of its own installation.
  KeepMenuFresh(fresh);
}
