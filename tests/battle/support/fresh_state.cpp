#include "battle/support/fresh_state.h"

#include "battle/devtools/map_viewer.h"
#include "battle/grid/grid.h"
#include "battle/hud/recovery_preview.h"
#include "battle/rules/streams.h"
#include "battle/staging/motion/move.h"
#include "battle/staging/tables.h"
#include "field/support/fresh_state.h"

void KeepBattleFresh(FreshProcess& fresh) {
  using namespace velmo::battle;
  fresh
      .reset([] {
        velmo::grid::clear_grid();
        // The game drops these with the other tables, by hooks that tests leave unset.
        unload_staging_tables();
        activeinf::reset_rule_streams();
      })
      .keep(unit::HeldHotspotsHook, motion::move_carry, developer::move_range_flag, developer::command_flag);
  KeepFieldFresh(fresh);
}
