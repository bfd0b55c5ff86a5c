#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "device/graphics/resources/file_texture.h"
#include "gamedata/tables/images.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "world/shape/node.h"
#include "world/shape/properties.h"
#include "world/shape/rect.h"

namespace velmo::shape {

/// A picture of the image table, which its scale enlarges about its middle.
///
///     std::make_shared<image_drawer_t>(Vector2{40, 0}, battle::find_image_info(29));
class image_drawer_t : public node_t,
                       public has_rect_t<image_drawer_t>,
                       public has_scale_t<image_drawer_t>,
                       public has_color_t<image_drawer_t> {
 public:
  /// Loads the file at once, and does not keep the definition. Without one it has no size and draws nothing.
  image_drawer_t(math::Vector2 offset, const bt_image_t* definition);

 protected:
  void paint(const graphic::view_t& view) override;

 private:
  math::RectF scaled_rect() const;

  std::optional<graphic::file_texture_t> file_;
  math::RectF texture_coordinates_;
};

}  // namespace velmo::shape

/// The file of a picture in the image table; empty for an unknown id.
std::string ImageFileNameById(int32_t image_id);
