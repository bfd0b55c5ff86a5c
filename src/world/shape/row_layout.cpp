/*
 * Collects the cells of each row first and makes their drawers only in `arrange`, so the size of
 * the area may still be set after cells were pushed. Each side of a row has a cursor that starts
 * at 0 and moves inwards by the width of each cell. `arrange` then adds the edge of that side to
 * the positions.
 */
#include "world/shape/row_layout.h"

#include <utility>

#include "menu/menu2/geometry.h"
#include "platform/math/convert.h"

namespace velmo::shape {
namespace {

constexpr uint32_t font_size = 20;

/// How far into a cell its text is fitted, for one who enters from the side `entrance`.
int32_t anchor_depth(int32_t width, fit_x_t fit, fit_x_t entrance) {
  if (fit == fit_x_t::center) return width / 2;
  // For a cell of 60 entered from the left, text fitted left lies at depth 0, centred text at 30
  // and text fitted right at 60.
  return fit == entrance ? 0 : width;
}

}  // namespace

row_layout_t::row_layout_t(builder_t& owner, math::Size size, double line_scale)
    : owner_(owner),
      size_(size),
      holder_(std::make_shared<font_t>(font_size)),
      font_(holder_->scaled(1)),
      row_height_(math::round_to_even(font_size * line_scale)),
      rows_(1) {}

void row_layout_t::push_left(int32_t width, cell_t cell) {
  group_t& group = rows_.back().left;
  group.cells.push_back({group.cursor + anchor_depth(width, cell.fit, fit_x_t::left), std::move(cell)});
  group.cursor += width;
}

void row_layout_t::push_right(int32_t width, cell_t cell) {
  group_t& group = rows_.back().right;
  group.cells.push_back({group.cursor - anchor_depth(width, cell.fit, fit_x_t::right), std::move(cell)});
  // Positions on this side run below zero: after a first cell of 40, the next one starts at -40.
  group.cursor -= width;
}

// The rows are kept, so a second call would make all drawers once more.
void row_layout_t::arrange() {
  // The middle of the first row. With a height of 44 and rows of 22 it lies at -11, and that of
  // the second at 11.
  math::Point start{-size_.width / 2, row_height_ / 2 - size_.height / 2};
  for (const row_t& row : rows_) {
    place(row.left, start);
    place(row.right, {start.x + size_.width, start.y});
    start.y += row_height_;
  }
}

void row_layout_t::place(const group_t& group, math::Point start) {
  for (const auto& [x, cell] : group.cells) {
    const math::Vector2 at = menu2::ToVector(start + math::Point{x, 0});
    const std::shared_ptr<detail::supplemental_text_drawer_t> drawer =
        cell.outlined
            ? std::shared_ptr<detail::supplemental_text_drawer_t>(owner_.bordering_text(holder_, cell.text, at))
            : owner_.shadowing_text(holder_, cell.text, at);
    // The second colour comes first, because `set_color` returns a plain `text_drawer_t`, which
    // has no such setter.
    drawer->set_second_color(cell.shadow_color).set_color(cell.color).set_fit(cell.fit, fit_y_t::middle);
    drawer->set_icon_sheet(cell.icon_sheet);
    // Called last, so that it can override anything set above.
    if (cell.on_created) cell.on_created(drawer);
  }
}

}  // namespace velmo::shape
