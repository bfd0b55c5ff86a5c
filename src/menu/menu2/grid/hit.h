#pragma once

#include "menu/menu2/geometry.h"
#include "menu/menu2/grid/item.h"

namespace menu2 {

/// The part of a grid menu that lies under a point.
struct Hit {
  enum class Part {
    Nothing,
    Cell,  ///< It may be empty.
    Thumb,
    BeforeThumb,
    AfterThumb,
    Arrow,
    Anywhere,  ///< Nothing, for a caller that accepts any point.
  };

  Part part = Part::Nothing;
  GridT cell;                               ///< Of a cell.
  Orientation bar = Orientation::Vertical;  ///< Of a thumb or a track.
  menu2::Arrow arrow = menu2::Arrow::Up;    ///< Of an arrow.

  bool operator==(const Hit&) const = default;
};

}  // namespace menu2
