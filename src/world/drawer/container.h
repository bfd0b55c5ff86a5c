#pragma once

#include <cstdint>
#include <memory>

#include "vlib/node/drawer.h"
#include "vlib/node/tree.h"
#include "vlib/node/view.h"

namespace velmo::drawer {

/// The 2D nodes of a scene. It does not own them: a node is drawn until its owner lets go of it. Main thread only.
class container_t {
 public:
  virtual ~container_t() = default;

  /// Enters the node into the list of each family that it belongs to.
  virtual void add(const std::shared_ptr<base_node_t>& node);
  virtual void remove(const base_node_t* node);
  virtual void clear();

  /// One frame: the pre-drawers, then all drawers in the 2D state.
  virtual void draw();

  /// Lets every pre-drawer get ready.
  void pre_draw(const graphic::view_t& root);

  /// Paints the drawers whose orders lie from `low` to `high`, both included. The caller holds a `flat_state_t`.
  void draw_range(const graphic::view_t& root, int32_t low, int32_t high);

 private:
  tree::simplex::container_t<pre::node_t> pre_drawers_;
  tree::simplex::container_t<node_t> drawers_;
};

}  // namespace velmo::drawer
