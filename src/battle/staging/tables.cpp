/*
 * Loads and unloads the effect, singly and motion tables together, in the same order both ways, so
 * that callers handle them as one set.
 */
#include "battle/staging/tables.h"

#include "battle/staging/definitions/motion_table.h"
#include "battle/staging/effects/effect_definitions.h"
#include "battle/staging/immediate/singly_table.h"

namespace velmo::battle {

void load_staging_tables() {
  load_bt_effect();
  load_singly_table();
  motioninf::load_motion_table();
}

void unload_staging_tables() {
  unload_bt_effect();
  unload_singly_table();
  motioninf::unload_motion_table();
}

}  // namespace velmo::battle
