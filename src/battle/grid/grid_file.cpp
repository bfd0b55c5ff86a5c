/*
 * Reads the terrain type of each cell of one map from the parsed grid file. An entry holds the map
 * name, the type for the whole grid, then pairs of a type and a flat list of x and y. The grid
 * state is not touched: the finished list goes back to the caller.
 */
#include "battle/grid/grid_file.h"

#include <span>

#include "battle/grid/grid.h"
#include "platform/text/sjis.h"

namespace velmo::grid {
namespace {

using deserialize_acp::value_t;

class terrain_reader_t {
 public:
  terrain_reader_t(int32_t columns, int32_t rows)
      : columns_(columns), rows_(rows), types_(static_cast<size_t>(columns) * static_cast<size_t>(rows), -1) {}

  /// A later pair overrides an earlier one for the same cell.
  void apply(std::span<const value_t> entry) {
    // With 5 columns, [name, 1, 2, [3, 0, 4, 1]] makes every cell 1 and then the cells at index 3
    // and 9 2. The fill also wipes whatever an earlier entry for the same map had set.
    std::ranges::fill(types_, entry.size() > 1 ? entry[1].to_int_or(terrain::none) : terrain::none);
    for (size_t i = 2; i + 1 < entry.size(); i += 2) {
      if (entry[i + 1].is_array()) mark(entry[i].to_int_or(terrain::none), entry[i + 1].elements());
    }
  }

  std::vector<int32_t> take() { return std::move(types_); }

 private:
  /// A trailing x without its y is ignored, and so are cells outside.
  void mark(int32_t type, std::span<const value_t> cells) {
    for (size_t i = 0; i + 1 < cells.size(); i += 2) {
      const int32_t x = cells[i].to_int_or(grid_i::unset);
      const int32_t y = cells[i + 1].to_int_or(grid_i::unset);
      if (static_cast<uint32_t>(x) < static_cast<uint32_t>(columns_) &&
          static_cast<uint32_t>(y) < static_cast<uint32_t>(rows_)) {
        types_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(columns_)] = type;
      }
    }
  }

  int32_t columns_;
  int32_t rows_;
  std::vector<int32_t> types_;
};

bool names_map(const value_t& name, std::string_view map_name) {
  const auto text = name.is_string() ? name.get_string() : std::nullopt;
  return text && sjis::equal_ignoring_case(text->view(), map_name);
}

}  // namespace

// Without an entry for the map every cell stays `terrain::none`. Neither side may be negative, as
// both go into the size of the list unsigned.
std::vector<int32_t> read_terrain_types(const value_t& root, std::string_view map_name, int32_t columns, int32_t rows) {
  terrain_reader_t reader(columns, rows);
  for (const value_t& entry : root.elements()) {
    if (entry.is_array() && !entry.elements().empty() && names_map(entry[0], map_name)) reader.apply(entry.elements());
  }
  return reader.take();
}

}  // namespace velmo::grid
