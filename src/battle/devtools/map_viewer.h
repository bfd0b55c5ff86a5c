#pragma once

namespace velmo::battle {

class system_t;

/// Opens the map test's viewer over the battle; it holds itself.
void open_map_viewer(system_t& system);

}  // namespace velmo::battle
