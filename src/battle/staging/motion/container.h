#pragma once

#include <memory>

#include "battle/staging/motion/node.h"
#include "vlib/node/multi_queue.h"

namespace velmo::battle::motion {

/// A unit's motion queue. Chains begin behind `joined` or `gate`; the nodes it started keep the battle alive while
/// they run. When it goes, with its puppet, whatever is queued for the unit is discarded.
class container_t : public multi_queue::host_t {
 public:
  container_t(std::weak_ptr<container_t> self, system_t& system, unit::unit_t* unit);

  /// A new node started at once: what is linked behind it waits while the caller holds it.
  multi_queue::node_t::pointer_t gate() { return emplace_null(); }
  /// Nothing waits or plays.
  bool finished() { return idle(); }

  system_t* const core;
  unit::unit_t* const unit;
};

}  // namespace velmo::battle::motion
