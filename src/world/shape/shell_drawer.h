#pragma once

#include <optional>

#include "menu/menu2/appearance/frame.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "vlib/text/basic_string.h"
#include "world/shape/node.h"
#include "world/shape/properties.h"
#include "world/shape/rect.h"

namespace velmo::shape {

/// A window with round corners, in the look of the menus. Its value is the style: "_enemy" takes the images
/// "frame0_enemy" to "frame3_enemy".
class shell_drawer_t : public node_t,
                       public has_rect_t<shell_drawer_t>,
                       public has_value_t<shell_drawer_t, basic_string_t> {
 public:
  explicit shell_drawer_t(math::Vector2 size, const basic_string_t& style = {});

  math::Vector2 extent() const override;

 protected:
  void paint(const graphic::view_t& view) override;

 private:
  void fit_to(const math::RectF& box);
  void load_images();

  menu2::CStandardFrameAppearance appearance_;
  std::optional<math::RectF> box_;  ///< What it was last fitted to, in pixels.
  math::Vector2 inner_corner_;
};

}  // namespace velmo::shape
