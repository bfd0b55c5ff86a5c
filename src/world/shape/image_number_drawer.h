#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vector.h"
#include "world/shape/image_drawer.h"
#include "world/shape/node.h"
#include "world/shape/properties.h"

namespace velmo::shape {

/// A number written with pictures of the image table. Its scale applies to its offset too.
class image_number_drawer_t : public node_t,
                              public has_offset_t<image_number_drawer_t>,
                              public has_center_t<image_number_drawer_t>,
                              public has_round_t<image_number_drawer_t>,
                              public has_scale_t<image_number_drawer_t>,
                              public has_fit_t<image_number_drawer_t>,
                              public has_value_t<image_number_drawer_t, uint32_t> {
 public:
  /// A base is the id of a picture of 0, which the other digits follow. The first digit may have a set of its own.
  image_number_drawer_t(int32_t first_digit_base, int32_t other_digit_base, math::Vector2 offset = {});

  /// Pictures before and after the digits; 0 for none.
  image_number_drawer_t& set_affixes(int32_t prefix_id, int32_t suffix_id);

 protected:
  void paint(const graphic::view_t& view) override;

 private:
  struct glyph_t {
    std::unique_ptr<image_drawer_t> image;
    float step = 0;  ///< To the next one's offset.
  };

  static glyph_t make_glyph(const bt_image_t* definition);
  std::vector<glyph_t> spell() const;
  math::Vector2 first_offset() const;
  void place_glyphs();

  int32_t first_digit_base_;
  int32_t other_digit_base_;
  int32_t prefix_id_ = 0;
  int32_t suffix_id_ = 0;
  std::vector<glyph_t> glyphs_;
};

}  // namespace velmo::shape
