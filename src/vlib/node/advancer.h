#pragma once

#include <cstdint>

#include "vlib/node/linear.h"
#include "vlib/node/step_input.h"

namespace velmo::advancer {

inline uint32_t master_counter = 0;

/// Something that moves with a scene's time.
class node_t : public linear::simplex::node_t<&master_counter> {
 public:
  virtual void advance(const core::step_input_t& step) = 0;
  /// Once its `advance` has failed and its scene has let go of it. A node that others wait for tells them it is gone.
  virtual void dropped() {}

 protected:
  ~node_t() = default;
};

}  // namespace velmo::advancer
