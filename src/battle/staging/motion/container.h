#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/staging/motion/node.h"
#include "gamedata/grid/cell.h"
#include "vlib/node/multi_queue.h"

namespace velmo::puppet {
struct timing_t;
}

namespace velmo::battle::phase {
struct unit_result_t;
}

namespace velmo::battle::motioninf {
struct motion_def;
}

namespace velmo::battle::motion {

/// Selects the move in which a unit steps aside at the hit and comes back.
struct astute_t {};
/// Selects the move in which a unit dashes next to a cell at the hit, and back when asked.
struct cover_t {};

/// A unit's motion queue. Chains begin behind `joined` or `gate`; the nodes it started keep the battle alive while
/// they run. When it goes, with its puppet, whatever is queued for the unit is discarded.
class container_t : public multi_queue::host_t {
 public:
  using pointer_t = multi_queue::node_t::pointer_t;

  container_t(std::weak_ptr<container_t> self, system_t& system, unit::unit_t* unit);

  /// A new node started at once: what is linked behind it waits while the caller holds it.
  multi_queue::node_t::pointer_t gate() { return emplace_null(); }
  /// Nothing waits or plays.
  bool finished() { return idle(); }

  /// Plays a motion definition behind `after`: the figure's motion and every record at its moment. `timing`, when
  /// given, receives the motion's timing as the definition adjusts it.
  void play(const pointer_t& after, const motioninf::motion_def& definition, int32_t element, int32_t voice,
            grid::grid_i cell, std::vector<grid::grid_i> cells, const std::vector<phase::unit_result_t>& targets,
            puppet::timing_t* timing = nullptr);

  /// Steps aside along the heading at the first hit and comes back at the end; answers the return.
  pointer_t push(const pointer_t& after, astute_t, const puppet::timing_t& timing, float heading);
  /// Dashes next to the cell, from the side the heading comes from, at the first hit; with `back`, dashes back at
  /// the end. Answers the last of them.
  pointer_t push(const pointer_t& after, cover_t, const puppet::timing_t& timing, float heading, grid::grid_i cell,
                 bool back);

  system_t* const core;
  unit::unit_t* const unit;
};

}  // namespace velmo::battle::motion
