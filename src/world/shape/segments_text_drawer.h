#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "vlib/node/drawer.h"

namespace velmo::shape {

/// A display made of several drawers, which its `placement` moves and fades as one. A `builder_t` fills it.
class segments_text_drawer_t : public drawer::node_t {
 public:
  explicit segments_text_drawer_t(int32_t order) { set_order(order); }

  /// Makes the drawer a child, and keeps it alive.
  void add_segment(std::shared_ptr<drawer::node_t> segment) {
    children().add(segment);
    segments_.push_back(std::move(segment));
  }

  void draw(const graphic::view_t&) override {}

 private:
  std::vector<std::shared_ptr<drawer::node_t>> segments_;
};

}  // namespace velmo::shape
