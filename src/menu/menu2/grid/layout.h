#pragma once

#include <cstdint>
#include <limits>

#include "menu/menu2/geometry.h"
#include "menu/menu2/grid/clip_guard.h"
#include "menu/menu2/grid/item.h"

namespace menu2 {

/// In place of a coordinate or a length: the menu works it out.
inline constexpr float automatic = std::numeric_limits<float>::min();
inline constexpr math::Vector2 both_automatic{automatic, automatic};

constexpr int32_t& Along(GridT& cell, Orientation axis) { return axis == Orientation::Vertical ? cell.row : cell.col; }
constexpr int32_t Along(const GridT& cell, Orientation axis) {
  return axis == Orientation::Vertical ? cell.row : cell.col;
}

/// What follows from a grid menu's items and the sizes that it was given.
struct SGridSizes {
  GridT count;            ///< Of columns and rows, without the headers.
  math::Vector2 cell;     ///< Never zero once worked out.
  math::Vector2 header;   ///< The width of the header column and the height of the header row.
  math::Vector2 avail;    ///< What the headers leave for the cells.
  math::Vector2 content;  ///< All cells together, but no less than `avail`.

  math::Vector2 Overflow() const { return content - avail; }
  /// Less than a pixel of overflow does not count.
  bool Scrollable(Orientation axis) const { return Along(Overflow(), axis) >= 1; }
  /// The size of so many cells.
  math::Vector2 Span(GridT cells) const {
    return {static_cast<float>(cells.col) * cell.x, static_cast<float>(cells.row) * cell.y};
  }

  bool operator==(const SGridSizes&) const = default;
};

/// Where a grid menu's cells lie on the screen.
struct SGridLayout {
  math::RectF cellArea;
  GridT firstVisible;  ///< The first cell of which at least half shows.
  math::Vector2 firstCellPos;
  math::Vector2 cellAreaLast;  ///< The last pixel of the cell area.
  SClipRectSet cellClip, headerColumnClip, headerRowClip;
};

}  // namespace menu2
