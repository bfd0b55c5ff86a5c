#pragma once

#include <cstdint>

#include "vlib/node/linear.h"

namespace velmo::environment_modifier {

struct environment_t;

inline uint32_t master_counter = 0;

/// Something that alters how the field is seen in this frame, as a quake shakes the camera.
class node_t : public linear::simplex::node_t<&master_counter> {
 public:
  virtual void modify(environment_t& environment) = 0;

 protected:
  ~node_t() = default;
};

}  // namespace velmo::environment_modifier
