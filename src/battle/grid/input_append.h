#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gamedata/grid/cell.h"
#include "platform/math/vector.h"

namespace velmo::inputter {
class container_t;
}

namespace velmo::grid {

/// Where a world point lies in cells, without rounding: cell centres are whole numbers.
grid_f world_to_grid_f(math::Vector3 p);

/// Upward-facing ground under a back-buffer pixel, nearest to the camera first, under the view last drawn.
std::vector<grid_f> ground_picks_at(math::Vector2 pixel);

/// The ground under the mouse pointer, found once for each input step and shared by all the cursors of a battle. It
/// lies beside the input container whose pointer it reads.
///
///     if (const auto [pick, valid] = inputters.first_pick(); valid && !is_outside(pick))
///     store->set(round_to_cell(pick));
class input_append_t {
 public:
  /// How steep ground may be and still be picked: its normal's y must be above cos 70 degrees.
  static constexpr float min_ground_normal_y = 0.34202014f;

  struct pick_t {
    grid_f position;     ///< (NaN, NaN) for none.
    bool valid = false;  ///< The pointer lay inside the back buffer.
  };
  using filter_t = std::function<bool(grid_f)>;

  explicit input_append_t(inputter::container_t& container) : container(&container) {}

  pick_t first_pick();
  /// The first pick that the filter accepts.
  grid_f first_pick_where(const filter_t& filter);
  /// The first pick that rounds to the cell.
  grid_f pick_in_cell(grid_i cell);

  /// Upward-facing ground under the pointer, nearest to the camera first.
  const std::vector<grid_f>& picks();
  bool valid();

  inputter::container_t* container;

 private:
  void refresh();

  std::vector<grid_f> picks_;
  bool valid_ = false;
  uint32_t stamp_ = 0;
};

}  // namespace velmo::grid
