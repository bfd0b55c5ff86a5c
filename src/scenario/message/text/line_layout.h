#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "scenario/message/text/glyph_run.h"

/// How the lines of one text, or of several in a row, are drawn.
struct LineStyle {
  D3DFont& font;
  uint32_t colour;
  GlyphPainter painter;
  bool reveal = false;  ///< Glyphs go into the reveal queue, unless the text speed shows a page at once.
};

struct LineRequest {
  std::string_view text;
  math::Point origin;
  int number = 1;
  uint32_t running_colour = 0;  ///< What a tag of an earlier line has left, or 0.
  std::string_view indent = {};
  bool heeds_line_breaks = true;
};

struct LaidOutLine {
  std::string line;       ///< With its indent and its tags, and the bases of its ruby.
  std::string_view rest;  ///< Shorter than the text, unless that was empty.
  uint32_t running_colour = 0;
  bool printable = true;  ///< Otherwise a space stands for some character.
};

/// Draws or queues as much of a marked-up text as belongs on one line; see docs/formats/message.md.
LaidOutLine LayoutLine(const LineStyle& style, const LineRequest& request);

/// The same for a line of story text, which has its indent left of the origin.
LaidOutLine LayoutTextLine(const LineStyle& style, LineRequest request, bool first_of_text);
