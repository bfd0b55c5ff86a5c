#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/rect.h"
#include "platform/result.h"

// The global sheet of icons, which text shows for `{NN}` unless its font has a sheet of its own.

/// Replaces the sheet. False, and no sheet is left, when the image does not load or `columns` or `icon_size` is
/// below 1.
bool LoadUserIconSheet(std::string_view path, int columns, int rows, int icon_size);
void ReleaseUserIconSheet();

struct UserIconInfo {
  std::optional<std::string> file_name;  ///< Nothing while no sheet is loaded.
  int columns = 0;
  int rows = 0;
  int size = 0;
};

UserIconInfo GetUserIconSheet();

/// Leaves the filters as they were. `Result::False` while no sheet is loaded.
platform::Result DrawUserIcon(const math::Rect& destination, uint32_t index, uint32_t colour);
