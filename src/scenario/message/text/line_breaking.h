#pragma once

#include <cstddef>
#include <string_view>

#include "device/font/font.h"

// The typographic rules of a line of story text.

/// Closing marks and small kana, which hang at the end of a line so as not to begin the next.
bool IsNoLineStart(std::string_view character);

/// The bytes of the line break with which a text begins, or 0.
size_t LineBreakLength(std::string_view text);

/// The columns that the layout uses: those that the script set, except in the backlog.
int TextColumns();

/// How many full-width characters a line may hold, with its indent and one that hangs. Lines count from 1.
int LineLimit(const D3DFont& font, int line_number, std::string_view line_so_far, std::string_view rest);

/// Text lines start one cell left of the text, so that an opening bracket stands out in the margin.
struct LineIndent {
  std::string_view filler;  ///< What takes that cell when the text does not.
  int shift = 0;            ///< Pixels that move a narrow bracket up to the text.
};
LineIndent IndentFor(std::string_view text, const D3DFont& font, bool first_line);
