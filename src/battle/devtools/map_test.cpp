#include "battle/grid/builder.h"
#include "battle/system/system.h"
#include "vlib/log/logstream.h"

namespace velmo::battle {

void system_t::setup_map_test(const maptest_initialize_t& initializer) {
  // The worker builds the grid while the map loads; the build waits for it when it goes, also after a throw.
  const grid::grid_build_t build = grid::start_grid_build(initializer.map);
  if (build.load_result < 0) log_warning({"battle/btMain", 592}, grid::collision_load_error);
  if (!field.load_map(initializer.map)) throw std::runtime_error("battle map load error.");
}

}  // namespace velmo::battle
