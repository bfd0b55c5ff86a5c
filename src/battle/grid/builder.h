#pragma once

#include <cstdint>
#include <future>
#include <string_view>
#include <thread>

/// Building the grid of a battle map from its walk collision, on a worker, while the main thread loads the map itself.
///
///     grid::grid_build_t build = grid::start_grid_build(map_name);
///     if (build.load_result < 0) throw std::runtime_error(grid::collision_load_error);
///     ...load the field map...
///     build.finish();  // Throws the same error when the worker could not build the grid.
///
/// Until the worker has ended, nobody may touch the grid, the walk collision or the collision list.
namespace velmo::grid {

/// The text of the error that a battle stage throws when it has no grid.
inline constexpr const char* collision_load_error = "battle collision load error.";

/// The largest number of cells along either side. A mesh that spans more, or whose extent is not finite, is refused.
inline constexpr int32_t max_cells_along_side = 1024;

class grid_build_t {
 public:
  grid_build_t(int32_t load_result, std::thread thread, std::future<bool> built)
      : load_result(load_result), thread_(std::move(thread)), built_(std::move(built)) {}
  grid_build_t(grid_build_t&&) = default;
  grid_build_t& operator=(grid_build_t&&) = delete;
  /// Waits for the worker, however long it takes.
  ~grid_build_t();

  /// Waits for the worker. Throws `collision_load_error` when the walk collision did not load, or the worker could not
  /// build the grid; the grid is then empty.
  void finish();

  /// Below 0 when the walk collision did not load, its extent was unusable or no worker could start: then there is no
  /// worker, and the grid is as it was.
  const int32_t load_result;

 private:
  std::thread thread_;
  std::future<bool> built_;
};

/// Loads "<map>way" from the map folder as the walk collision, reads the grid file and starts the worker that builds
/// the grid.
grid_build_t start_grid_build(std::string_view map_name);

}  // namespace velmo::grid
