/*
 * Ends the battle first, then clears the player's data between two collections of script garbage.
 */
#include "gamedata/script/game_reset.h"

#include "gamedata/player/user_dat.h"
#include "script/stack/scripts.h"
#include "vlib/log/protect_call.h"

namespace velmo::battle::port {

void reset_game() {
  protect_call(TerminateBattleHook);
  CollectScriptGarbage();
  reset_user_data();
  CollectScriptGarbage();
}

}  // namespace velmo::battle::port
