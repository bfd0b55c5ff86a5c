#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "vlib/node/linear.h"

/// Families whose nodes have children. A parent lists its children as any container does: it does not own them.
namespace velmo::tree::simplex {

/// The orders from `low` to `high`, both included.
struct band_t {
  int32_t low = std::numeric_limits<int32_t>::min();
  int32_t high = std::numeric_limits<int32_t>::max();
};

/// A flat container whose walks descend into each node's children.
template <class Node>
class container_t : private linear::simplex::container_t<Node> {
  using level_t = linear::simplex::container_t<Node>;

 public:
  using level_t::add;
  using level_t::clear;
  using level_t::normalize;
  using level_t::remove;
  using typename level_t::pointer_t;

  /// Forgets the node at whatever depth it stands: in this list or in a child list below it.
  void remove_from_tree(const Node* node) {
    level_t::remove(node);
    level_t::for_each([node](const pointer_t& entry) {
      if (entry->has_children()) entry->children().remove_from_tree(node);
    });
  }

  /// In painting order: a parent, then its children.
  template <class Visitor>
  void for_each(Visitor&& visit) {
    level_t::for_each([&](const pointer_t& node) {
      visit(node);
      if (node->has_children()) node->children().for_each(visit);
    });
  }

  /// In the opposite order, from what is painted on top.
  template <class Visitor>
  void for_each_reverse(Visitor&& visit) {
    level_t::for_each_reverse([&](const pointer_t& node) {
      if (node->has_children()) node->children().for_each_reverse(visit);
      visit(node);
    });
  }

  /// In painting order, handing a context such as a transform down the tree: `derive(node, parent's context)` gives a
  /// node's own, and `visit(node, context)` follows if the node lies in the band. One below the band still leads to its
  /// children. The first one above it ends the walk of its own list.
  template <class Context, class Derive, class Visitor>
  void for_each_in(band_t band, const Context& outer, Derive&& derive, Visitor&& visit) {
    level_t::find_if([&](const pointer_t& node) {
      if (node->order() > band.high) return true;
      const Context context = derive(node, outer);
      if (node->order() >= band.low) visit(node, context);
      if (node->has_children()) node->children().for_each_in(band, context, derive, visit);
      return false;
    });
  }
};

template <class Node, uint32_t* MasterCounter>
class node_t : public linear::simplex::node_t<MasterCounter> {
 public:
  bool has_children() const { return children_ != nullptr; }

  container_t<Node>& children() {
    if (!children_) children_ = std::make_unique<container_t<Node>>();
    return *children_;
  }

 private:
  std::unique_ptr<container_t<Node>> children_;
};

}  // namespace velmo::tree::simplex
