#include "battle/system/system.h"

namespace velmo::battle {

void system_t::setup_stage(const battle_initialize_t&) {}

bool system_t::call_event(const basic_string_t&) { return false; }

}  // namespace velmo::battle
