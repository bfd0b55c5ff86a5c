#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/math/rect.h"

inline constexpr int cursor_states = 16;

/// One look of the mouse cursor. Its image has a column for each state and a row for each frame.
struct CursorSet {
  struct Animation {
    int32_t frames = 0;
    uint32_t interval = 0;  ///< Milliseconds.
  };

  std::string name;
  std::string image;
  math::Size cell;
  std::array<math::Point, cursor_states> hot_spots{};
  std::array<Animation, cursor_states> animations{};

  bool UsesSystemCursor() const { return image.starts_with('*'); }
};

inline std::vector<CursorSet> CursorTable;

/// Reads "mainCursor.dat", and lowers `CursorImage` to its last set. False when the file is missing.
bool LoadCursorTable();

/// The set that `CursorImage` selects. Null when that is the system's cursor, or no set at all.
const CursorSet* CurrentCursorSet();
