#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "battle/grid/panels/panel_renderer.h"
#include "battle/system/system.h"
#include "vlib/node/advancer.h"

/// Grid lines over the map on request. The setting "BattleGridLine3" decides: 3 or more shows every line all the
/// time; 1 and 2 show them while a request of that state lives; 0 shows lines around the cells of point requests.
/// Requests are handles: the lines go when the last one that wants them does.
namespace velmo::battle {

class system_t::grid_line_t {
 public:
  explicit grid_line_t(std::weak_ptr<core::core_t> system) : system_(std::move(system)) {}
  /// The battle looks again at what to show.
  virtual ~grid_line_t();

 private:
  std::weak_ptr<core::core_t> system_;
};

class system_t::state_grid_line_t final : public grid_line_t {
 public:
  /// State 0 counts as 1.
  state_grid_line_t(std::weak_ptr<core::core_t> system, int32_t state)
      : grid_line_t(std::move(system)), state(state == 0 ? 1 : state) {}

  const int32_t state;
};

class system_t::point_grid_line_t final : public grid_line_t {
 public:
  point_grid_line_t(std::weak_ptr<core::core_t> system, std::vector<grid::grid_i> cells)
      : grid_line_t(std::move(system)), cells(std::move(cells)) {}

  const std::vector<grid::grid_i> cells;
};

/// The overlay: it makes the line renderer that the setting and the requests call for.
class system_t::grid_lines_t final : public advancer::node_t {
 public:
  explicit grid_lines_t(system_t& system);

  void add(const std::shared_ptr<grid_line_t>& request);

  /// Rebuilds the renderer. True when nothing is drawn and no request is left, so that the overlay can go.
  bool update();

  /// Follows the battle's place at the top of the stack.
  void advance(const core::step_input_t& step) override;

  bool drawing() const { return renderer_ != nullptr; }

 private:
  bool update_by_requests(int32_t setting);

  system_t* system_;
  bool on_top_ = false;
  grid::panel_handle_t renderer_;
  std::deque<std::weak_ptr<grid_line_t>> requests_;
};

}  // namespace velmo::battle
