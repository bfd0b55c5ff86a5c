#pragma once

#include <memory>

#include "battle/phase/phase.h"
#include "platform/math/vector.h"
#include "vlib/node/advancer.h"
#include "vlib/node/multi_queue.h"

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase {

/// A task that lasts as long as a unit's walk. While the battle runs it hands `follow` where the unit stands, and once
/// the walk is over it finishes with 0. Whoever makes it enters it among the battle's advancers.
class walk_follower_t : public task_t, public advancer::node_t {
 public:
  void advance(const core::step_input_t& step) override;

 protected:
  walk_follower_t(tasked_phase_t& phase, const std::shared_ptr<unit::unit_t>& unit,
                  const multi_queue::node_t::pointer_t& walk);

  /// Each step of the walk while the unit lives, with the unit's position in the world.
  virtual void follow(const math::Vector3& position) = 0;

 private:
  std::weak_ptr<unit::unit_t> unit_;
  /// The walk's own node: it lasts while the walk plays, where the unit's motion queue lasts as long as its figure.
  std::weak_ptr<multi_queue::node_t> walk_;
  bool done_ = false;
};

}  // namespace velmo::battle::phase
