#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/grid/search.h"
#include "battle/phase/phase.h"
#include "battle/phase/walk_follower.h"
#include "gamedata/grid/cell.h"
#include "vlib/node/advancer.h"
#include "vlib/node/multi_queue.h"

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase::manual {

class manual_phase_t;

/// Where the chosen unit goes, "move": the cells it can reach are shown, and choosing one walks it there, after which
/// the command menu opens; its own cell opens the menu at once. Stepping back returns to the top level. A unit that
/// cannot move may only stay.
class move_selector_t final : public task_t {
 public:
  static constexpr uint32_t reach_colour = 0x903070FF;

  move_selector_t(std::weak_ptr<move_selector_t> self, manual_phase_t& phase,
                  const std::shared_ptr<unit::unit_t>& unit);

  const char* name() const override { return "move"; }
  void activate(int32_t argument) override;

  /// Where the unit may end its move: the cells it reaches, or with the developer's switch every cell it could stand
  /// on, and its own cell.
  const std::vector<grid::grid_i>& reachable() const { return reachable_; }
  bool reaches(grid::grid_i cell) const;

 private:
  void search(unit::unit_t& unit);
  void choose(grid::grid_i cell);
  void open_commands();

  std::weak_ptr<move_selector_t> self_;
  manual_phase_t* phase_;
  std::weak_ptr<unit::unit_t> unit_;
  grid::grid_i origin_;
  int32_t origin_facing_;
  grid::grid_search_result_t search_;
  std::vector<grid::grid_i> reachable_;
  bool walked_ = false;  ///< The walk has ended; the menu comes next.
};

/// Follows a unit's walk with the camera, "walk", and ends with it.
class walk_task_t final : public walk_follower_t {
 public:
  static constexpr float camera_seconds = 0.5f;

  walk_task_t(std::weak_ptr<walk_task_t> self, tasked_phase_t& phase, const std::shared_ptr<unit::unit_t>& unit,
              const multi_queue::node_t::pointer_t& walk);

  const char* name() const override { return "walk"; }
  /// Only while it is the top of the phase's stack.
  void advance(const core::step_input_t& step) override;

 private:
  void follow(const math::Vector3& position) override;
};

}  // namespace velmo::battle::phase::manual
