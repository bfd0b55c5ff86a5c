#pragma once

#include <cstdint>

#include "gamedata/grid/bound.h"

namespace velmo::grid {

/// The shape of that id in "btBound". Empty for an unknown id.
bound_t bound_for(int32_t id);

/// The same, but it does not load the table.
bound_t find_bound(int32_t id);

/// No bound is grown by more at once: that is far across any map.
constexpr int32_t max_rings = 64;

/// Shares the result with whoever asked for the same shape and still holds it. Without rings, the bound itself.
bound_t grown_by(const bound_t& bound, int32_t rings);

/// Does nothing unless the table is empty, so a missing file is tried again and again.
void load_bound_table();
void clear_bound_table();

}  // namespace velmo::grid
