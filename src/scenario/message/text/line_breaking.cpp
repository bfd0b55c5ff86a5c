/*
 * Works out how many columns a line may hold, which characters may not begin one and how it is
 * indented. Fixed fonts get their limit by division; proportional ones are measured against that
 * same width.
 */
#include "scenario/message/text/line_breaking.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/sjis.h"
#include "scenario/message/message_window.h"
#include "scenario/message/metrics.h"
#include "scenario/message/text/plain_text.h"
#include "scenario/message/text/reveal.h"

namespace {

constexpr int margin_columns = 2;
constexpr int fewest_proportional_columns = 4;
constexpr int first_double_line = 3;

/// Far more than any screen shows, and far from overflowing.
constexpr int most_columns = 1 << 16;

bool IsAmong(std::string_view character, std::string_view set) {
  // Only double-byte characters can match, so ASCII and an empty character never do.
  return character.size() == 2 && sjis::find(set, character) != std::string_view::npos;
}

bool IsOpening(std::string_view character) { return IsAmong(character, "　‘“〈《「『【〔（［｛"_sjis); }

bool IsProportional(const D3DFont& font) { return font.GetDesc().flags & font_flag::proportional; }

int FixedColumns(const D3DFont& font) {
  // With 33 columns and a line height of 22, a font 22 high gets 35 columns and one 11 high gets
  // 70.
  const int64_t width = (int64_t{TextColumns()} + margin_columns) * MessageLineHeight();
  return static_cast<int>(std::min<int64_t>(width / std::max(font.GetHeight(), 1), most_columns));
}

/// As many columns as hold the bytes that fit into the width of the fixed ones.
int ComputeProportionalColumns(const D3DFont& font, std::string_view line_so_far, std::string_view rest) {
  const std::string text = PlainMessageText(line_so_far) + PlainMessageText(rest) + "    ";
  std::vector<std::string_view> beginnings;
  for (const std::string_view character : sjis::Characters(text)) {
    // Each beginning ends on a character boundary, so no double-byte character is cut. They point
    // into text, which must outlive them.
    beginnings.emplace_back(text.data(), character.data() + character.size());
  }

  const int64_t width = int64_t{font.GetHeight()} * FixedColumns(font);
  // This is a binary search, which relies on the width not shrinking as the text grows.
  const auto too_wide = std::ranges::partition_point(
      beginnings, [&](std::string_view beginning) { return font.MeasureText(beginning).width < width; });
  const size_t bytes = too_wide == beginnings.begin() ? 0 : std::prev(too_wide)->size();
  // 40 fitting bytes give 21 columns; if not even one character fits, the minimum of 4 applies.
  return std::max(fewest_proportional_columns, static_cast<int>(bytes / 2 + 1));
}

}  // namespace

bool IsNoLineStart(std::string_view character) {
  return IsAmong(
      character,
      "’”′″、。々〉》」』】〕ぁぃぅぇぉっゃゅょゎ゛゜ゝゞァィゥェォッャュョヮヵヶ・ーヽヾ！％），．：；？］｝‥"_sjis);
}

size_t LineBreakLength(std::string_view text) {
  // Longer forms come first, or "\r\n" would match as "\r" and count as two breaks.
  for (const std::string_view form : {"\\r\\n", "\\r", "\\n", "\r\n", "\r", "\n"}) {
    if (text.starts_with(form)) return form.size();
  }
  return 0;
}

int TextColumns() { return GetMessageWindow().View() ? default_text_columns : TextSettings.columns; }

int LineLimit(const D3DFont& font, int line_number, std::string_view line_so_far, std::string_view rest) {
  const int columns = IsProportional(font) ? ComputeProportionalColumns(font, line_so_far, rest) : FixedColumns(font);
  // Line numbers 0 to 2 get the plain limit, and from 3 on it doubles, such as 35 to 70.
  return line_number < first_double_line ? columns : 2 * columns;
}

LineIndent IndentFor(std::string_view text, const D3DFont& font, bool first_line) {
  const std::string_view space = "　"_sjis;
  const std::string_view first = sjis::first_character(text);
  if (text.empty()) return {};
  if (!IsOpening(first) || (first_line && first == space)) return {.filler = space};
  // An opening bracket stands in the indent itself. If a space is 24 wide and the bracket 10, a
  // shift of 14 makes the text after it start at 24, in line with the filled lines.
  return {.shift = IsProportional(font) ? font.MeasureText(space).width - font.MeasureText(first).width : 0};
}
