#pragma once

#include "gamedata/grid/cell.h"

namespace velmo::battle {

/// Where a grid cursor stands, kept between the cursors of one command.
class tmp_cursor_store_t {
 public:
  virtual ~tmp_cursor_store_t() = default;
};

class grid_changer_t {
 public:
  virtual ~grid_changer_t() = default;
};

class grid_selector_t {
 public:
  virtual ~grid_selector_t() = default;
};

}  // namespace velmo::battle
