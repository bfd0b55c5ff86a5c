#pragma once

#include <cstdint>

#include "vlib/node/tree.h"
#include "vlib/node/view.h"

namespace velmo::drawer {

/// What drawers, pre-drawers and renderers share, so that a container can take an object that is several of them.
class base_node_t {
 public:
  virtual ~base_node_t() = default;

  /// Moves, scales and fades the node and its children, relative to its parent.
  graphic::view_t placement;
};

inline uint32_t master_counter = 0;

/// Something painted in 2D: the lowest order first, and a parent beneath its children.
class node_t : public virtual base_node_t, public tree::simplex::node_t<node_t, &master_counter> {
 public:
  virtual void draw(const graphic::view_t& view) = 0;
};

namespace pre {

inline uint32_t master_counter = 0;

/// Something that gets ready once a frame, before anything is painted.
class node_t : public virtual base_node_t, public tree::simplex::node_t<node_t, &master_counter> {
 public:
  virtual void pre_draw(const graphic::view_t& view) = 0;
};

}  // namespace pre
}  // namespace velmo::drawer
