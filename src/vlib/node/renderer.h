#pragma once

#include <cstdint>

#include "vlib/node/drawer.h"
#include "vlib/node/linear.h"

namespace velmo::renderer {

struct capture_t;
struct pass_context_t;

inline uint32_t master_counter = 0;

/// Something drawn in 3D.
class node_t : public virtual drawer::base_node_t, public linear::simplex::node_t<&master_counter> {
 public:
  /// Once a frame, with the frame's viewport and matrices.
  virtual void render(const capture_t& capture) = 0;

  /// Once in each pass. The node draws what belongs to that pass.
  virtual void render_pass(const pass_context_t& pass) = 0;
};

}  // namespace velmo::renderer
