#pragma once

#include <cstddef>

namespace menu2 {

/// How much of the player's attention a widget has, which decides the colours of its text and cursor.
enum class DrawState {
  Focused = 0,
  Unfocused,  ///< In the top group, behind another widget.
  Inactive,   ///< In a lower group.
};

inline constexpr size_t draw_state_count = 3;

}  // namespace menu2
