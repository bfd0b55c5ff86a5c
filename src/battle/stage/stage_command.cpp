/*
 * Reads the arguments of one script command by position, with a fallback for what is missing. The
 * typed readers go through at(), which bounds the index, so none of them needs a length check of
 * its own.
 */
#include "battle/stage/stage_command.h"

#include "battle/grid/grid.h"
#include "battle/stage/stage_log.h"

namespace velmo::battle {

namespace {
// Shared by every out-of-range read, so that at() can return a reference that outlives the call.
const deserialize_acp::value_t absent;
}

const deserialize_acp::value_t& stage_command_t::at(size_t k) const {
  return k < elements_.size() ? elements_[k] : absent;
}

float stage_command_t::real(size_t k, float fallback) const { return deserialize_acp::param_to_float(at(k), fallback); }

double stage_command_t::real64(size_t k, double fallback) const { return at(k).get_double().value_or(fallback); }

basic_string_t stage_command_t::text(size_t k) const {
  const auto& element = at(k);
  return element.is_string() ? element.get_string().value_or(basic_string_t()) : basic_string_t();
}

unit_selector_t stage_command_t::selector(size_t k) const {
  if (at(k).is_string()) return {.name = text(k)};
  return {.id = integer(k, 0)};
}

grid::grid_i stage_command_t::cell(size_t k) const {
  // The two coordinates fall back separately, so a command that ends after x gives a cell with
  // only y unset.
  return {integer(k, grid::grid_i::unset), integer(k + 1, grid::grid_i::unset)};
}

std::vector<grid::grid_i> read_cells(const stage_command_t& command, size_t k, int32_t extent) {
  std::vector<grid::grid_i> cells;
  // Needs both elements of a pair: with k = 2 and size 7 it reads 2-3 and 4-5, then stops at the
  // lone element 6.
  for (; k + 1 < command.size(); k += 2) {
    const grid::grid_i c = command.cell(k);
    if (!grid::is_inside(c)) {
      log_error(stage_log::cell_outside, "out of range. ", stage_log::cell_text{c});
      continue;
    }
    const grid::grid_i corner = c + grid::grid_i{extent, extent};
    if (!grid::is_inside(corner))
      log_warning(stage_log::corner_outside, "out of range. ", stage_log::cell_text{corner});
    cells.push_back(c);
  }
  return cells;
}

}  // namespace velmo::battle
