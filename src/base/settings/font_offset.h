#pragma once

#include <string_view>

// How far message text of a font face is moved vertically, as a fraction of the line. All of the maker's programs
// share these values.

/// The player's value if there is one and `use_registry` is set; otherwise the face's built-in value.
float GetFontVerticalOffset(std::string_view face, bool use_registry);

void SetFontVerticalOffset(std::string_view face, float offset);

/// Goes back to the built-in value.
void DeleteFontVerticalOffset(std::string_view face);
