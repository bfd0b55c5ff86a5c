#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/staging/marks/mark.h"
#include "gamedata/grid/cell.h"
#include "vlib/packed/value.h"

/// What the effect handlers of one run of a definition share, and how they read a step's parameters. Every reader
/// gives its default where the step has no parameters, lacks the key, or holds no scalar of a fitting kind there.
namespace velmo::battle {

struct effect_context_t {
  effect_context_t(const mark_t& user_mark, grid::grid_f target_point, std::vector<grid::grid_f> target_cells,
                   marker_t& second_targets, marker_t& first_targets)
      : user(&user_mark),
        point(target_point),
        cells(std::move(target_cells)),
        cell_count(static_cast<int32_t>(cells.size())),
        targets_b(&second_targets),
        targets(&first_targets) {}

  /// The acting unit's mark; its unit is never null.
  const mark_t* user;
  grid::grid_f point;  ///< NaN when the action has none.
  std::vector<grid::grid_f> cells;
  int32_t cell_count;
  const deserialize_acp::value_t* params = nullptr;  ///< The step's, or null.
  /// Placements of kind 6 and above.
  marker_t* targets_b;
  /// Placements of kinds 1, 3 and 5, and the group measures of "scale" and "dir".
  marker_t* targets;
  // The shift of the current step's effects, in cells; each placement sets them anew.
  float side_offset = 0;
  float forward_offset = 0;
  /// The one mark that the last placement of kind 0 to 4 made.
  std::unique_ptr<single_marker_t> placement;

  unit::unit_t& user_unit() const { return *user->unit; }
};

/// The step's value under the key; the empty view when there is none.
const deserialize_acp::value_t& param_value(const effect_context_t& context, std::string_view key);

int32_t param_int(const effect_context_t& context, std::string_view key, int32_t fallback);
bool param_bool(const effect_context_t& context, std::string_view key, bool fallback);
uint32_t param_uint(const effect_context_t& context, std::string_view key, uint32_t fallback);
float param_float(const effect_context_t& context, std::string_view key, float fallback);
double param_double(const effect_context_t& context, std::string_view key, double fallback);
using deserialize_acp::param_to_float;

}  // namespace velmo::battle
