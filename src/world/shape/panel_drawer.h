#pragma once

#include <cstdint>

#include "platform/math/vector.h"
#include "world/shape/gauge.h"
#include "world/shape/node.h"
#include "world/shape/properties.h"
#include "world/shape/rect.h"

// Rectangles of one colour. Each starts out centred on its offset.
namespace velmo::shape {

class panel_drawer_t : public node_t, public has_rect_t<panel_drawer_t>, public has_color_t<panel_drawer_t> {
 public:
  panel_drawer_t(math::Vector2 offset, math::Vector2 size, uint32_t color);

 protected:
  void paint(const graphic::view_t& view) override;
};

/// The part of a panel that a value fills. It is empty until it is given one.
class panel_gauge_drawer_t : public node_t,
                             public has_rect_t<panel_gauge_drawer_t>,
                             public has_color_t<panel_gauge_drawer_t>,
                             public has_limitted_value_t<panel_gauge_drawer_t>,
                             public has_direction_t<panel_gauge_drawer_t> {
 public:
  panel_gauge_drawer_t(math::Vector2 offset, math::Vector2 size, uint32_t color);

 protected:
  void paint(const graphic::view_t& view) override;
};

/// A line of one pixel along the inside of the rectangle.
class frame_drawer_t : public node_t, public has_rect_t<frame_drawer_t>, public has_color_t<frame_drawer_t> {
 public:
  frame_drawer_t(math::Vector2 offset, math::Vector2 size, uint32_t color);

 protected:
  void paint(const graphic::view_t& view) override;
};

}  // namespace velmo::shape
