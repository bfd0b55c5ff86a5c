#pragma once

#include <cstdint>

// The records that scripts hold as objects. A bound function may take or return them.

namespace bindings {

/// The layout of the sheet of icons that texts can show.
struct USERICONINF {
  static constexpr const char* script_type = "USERICONINF";

  int32_t div_x = 0;  ///< Columns.
  int32_t div_y = 0;  ///< Rows.
  int32_t size = 0;
};

/// How many pieces of one item the party has.
struct ITEMSTOCK {
  static constexpr const char* script_type = "ITEMSTOCK";

  int32_t total = 0;
  int32_t stock = 0;   ///< In store.
  int32_t rental = 0;  ///< Lent to units.
};

}  // namespace bindings
