#pragma once

#include <memory>
#include <optional>

#include "menu/balloon/balloon.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "world/shape/node.h"
#include "world/shape/rect.h"

namespace velmo::shape {

/// The frame of a speech balloon, without a tail. It does not fade: it shows until its alpha reaches 0.
class balloon_drawer_t : public node_t, public has_rect_t<balloon_drawer_t> {
 public:
  explicit balloon_drawer_t(math::Vector2 size) { center_on({}, size); }

  math::Vector2 extent() const override;

 protected:
  void paint(const graphic::view_t& view) override;

 private:
  void fit_to(const math::RectF& box);

  std::unique_ptr<CBalloon> balloon_;
  std::optional<math::RectF> box_;  ///< What it was last fitted to, in pixels.
};

}  // namespace velmo::shape
