#pragma once

#include <cstdint>

#include "vlib/node/step_input.h"
#include "vlib/node/tree.h"

namespace velmo::inputter {

inline uint32_t master_counter = 0;

/// Something that takes input: the highest order first, and children before their parent.
class node_t : public tree::simplex::node_t<node_t, &master_counter> {
 public:
  virtual void input(core::step_input_t& step) = 0;

 protected:
  ~node_t() = default;
};

}  // namespace velmo::inputter
