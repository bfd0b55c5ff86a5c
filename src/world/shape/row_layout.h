#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "device/font/font.h"
#include "platform/image/argb.h"
#include "platform/math/rect.h"
#include "vlib/text/basic_string.h"
#include "world/shape/builder.h"
#include "world/shape/font.h"
#include "world/shape/properties.h"
#include "world/shape/text_drawer.h"

namespace velmo::shape {

/// Rows of shadowed or outlined texts in an area that is centred on the display's origin. Each row fills from both
/// sides.
///
///     row_layout_t rows(builder, {200, 44}, 1.1);
///     rows.push_left(60, {.text = "HP"});
///     rows.push_right(40, {.text = "120", .fit = fit_x_t::right});
///     rows.end_row();
///     rows.arrange();
class row_layout_t {
 public:
  struct cell_t {
    basic_string_t text;
    fit_x_t fit = fit_x_t::left;
    uint32_t color = argb::white;
    uint32_t shadow_color = argb::black;  ///< Of the shadow, or of the outline.
    basic_string_t icon_sheet;
    std::function<void(const std::shared_ptr<detail::supplemental_text_drawer_t>&)> on_created;
    bool outlined = false;  ///< Inside an outline rather than over a shadow.
  };

  /// The builder must outlive the layout. A row is `line_scale` times as high as the font.
  row_layout_t(builder_t& owner, math::Size size, double line_scale);

  int32_t row_height() const { return row_height_; }

  /// The room that a text needs, for sizing its cell.
  math::Size measure(std::string_view text) const { return font_ ? font_->MeasureText(text) : math::Size{}; }

  /// For an area whose size follows from its rows.
  void set_size(math::Size size) { size_ = size; }

  void push_left(int32_t width, cell_t cell);
  void push_right(int32_t width, cell_t cell);
  void end_row() { rows_.emplace_back(); }

  /// Makes the drawers.
  void arrange();

 private:
  struct anchored_cell_t {
    int32_t x;  ///< Of the point that its text is fitted to, from its own side of the area.
    cell_t cell;
  };

  struct group_t {
    std::vector<anchored_cell_t> cells;
    int32_t cursor = 0;
  };

  struct row_t {
    group_t left, right;
  };

  void place(const group_t& group, math::Point start);

  builder_t& owner_;
  math::Size size_;
  std::shared_ptr<font_t> holder_;
  Ref<D3DFont> font_;
  int32_t row_height_;
  std::vector<row_t> rows_;  ///< The last is the one being filled.
};

}  // namespace velmo::shape
