#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vlib/packed/value.h"

/// The grid file "btGrid" of the data folder: the terrain type of every cell of every battle map, in packed values.
/// Its root is an array of map entries; an entry is an array of the map's name (case is ignored), the default type of
/// its cells, and then pairs of a type and a flat list x0, y0, x1, y1... of the cells of that type.
namespace velmo::grid {

inline constexpr const char* grid_file_name = "btGrid";

/// One type a cell of a grid of that size, row by row: those of the last entry for the map, -1 where none applies.
std::vector<int32_t> read_terrain_types(const deserialize_acp::value_t& root, std::string_view map_name,
                                        int32_t columns, int32_t rows);

}  // namespace velmo::grid
