#pragma once

#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "vlib/node/view.h"
#include "world/shape/properties.h"

namespace velmo::shape {

/// A rectangle of a drawer's space in pixels. A negative scale leaves its edges swapped.
math::RectF to_screen(const math::RectF& local, const graphic::view_t& view, round_t round);

/// The same area with its edges in order.
math::RectF bounding_box(const math::RectF& rect);

/// The properties of a shape that covers a rectangle.
template <class Self>
class has_rect_t : public has_offset_t<Self>,
                   public has_center_t<Self>,
                   public has_size_t<Self>,
                   public has_round_t<Self> {
 public:
  /// In the parent's space.
  math::RectF rect() const {
    const math::Vector2 corner = this->offset() + this->center();
    return {corner.x, corner.y, corner.x + this->size().x, corner.y + this->size().y};
  }

  /// The room that it takes, with whatever frame reaches beyond its size.
  virtual math::Vector2 extent() const { return this->size(); }

 protected:
  ~has_rect_t() = default;

  void center_on(math::Vector2 offset, math::Vector2 size) {
    this->set_offset(offset).set_size(size).set_center(size * -0.5f);
  }
};

}  // namespace velmo::shape
