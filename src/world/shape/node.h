#pragma once

#include "vlib/node/drawer.h"
#include "vlib/node/view.h"

/// Small drawers that each paint one thing. Make one, hold it, and add it to a container or to another's children:
///
///     const auto life = std::make_shared<panel_gauge_drawer_t>(Vector2{0, 40}, Vector2{120, 8}, green);
///     life->set_direction(dir_t::right).set_limitted_value(35, 0, 50);
///     window->children().add(life);
///
/// A shape's offset, center and size move the shape alone. Its `placement` moves its children too. Main thread only.
namespace velmo::shape {

class node_t : public drawer::node_t {
 public:
  /// A shape that has faded out is not even laid out.
  void draw(const graphic::view_t& view) override {
    if (view.alpha > 0) paint(view);
  }

 protected:
  virtual void paint(const graphic::view_t& view) = 0;
};

}  // namespace velmo::shape
