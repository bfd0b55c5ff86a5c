#include "battle/command/views/views.h"
#include "battle/system/system.h"

namespace velmo::battle::phase::manual {
namespace {

/// The states that the grid-line setting compares with its own value: the whole grid while cells are being chosen, and
/// all through the player's turn.
constexpr int32_t choosing_state = 1;
constexpr int32_t player_turn_state = 2;

struct choice_lines_t {
  std::shared_ptr<system_t::grid_line_t> grid;
  std::shared_ptr<system_t::grid_line_t> cells;
};

}  // namespace

std::shared_ptr<void> hold_turn_grid_lines(system_t& system) { return system.add_state_grid_line(player_turn_state); }

std::shared_ptr<void> hold_choice_grid_lines(system_t& system, std::vector<grid::grid_i> cells) {
  auto lines = std::make_shared<choice_lines_t>();
  lines->grid = system.add_state_grid_line(choosing_state);
  lines->cells = system.add_point_grid_line(std::move(cells));
  return lines;
}

}  // namespace velmo::battle::phase::manual
