#include "battle/system/system.h"

namespace velmo::battle {

void system_t::setup_map_test(const maptest_initialize_t&) {}

}  // namespace velmo::battle

namespace velmo::battle {

void open_map_viewer(system_t&) {}

}  // namespace velmo::battle
