/*
 * Takes as much of a marked-up text as fits on one line, draws or queues it, and hands back the
 * rest for the next line. `Set` puts the indent, then lets the `Take` methods eat the text piece
 * by piece until one refuses or the room is used up. They share the line so far, from which `Pen`
 * measures the next position, and its length in bytes, which decides where it ends.
 */
#include "scenario/message/text/line_layout.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "base/settings/options.h"
#include "platform/text/sjis.h"
#include "scenario/message/message_font.h"
#include "scenario/message/metrics.h"
#include "scenario/message/text/line_breaking.h"
#include "scenario/message/text/plain_text.h"
#include "scenario/message/text/reveal.h"

namespace {

constexpr size_t nowhere = std::string_view::npos;

/// How far ruby reaches down into the line below it, on the virtual screen.
constexpr double ruby_overlap = 1.25;

bool IsPrintable(std::string_view character) {
  return character.size() == 2 || (character.front() >= ' ' && character.front() <= '~');
}

// Any value from 1 up to below `argb::black` takes its alpha from the line: "FF8000" in a line of
// 0x80FFFFFF gives 0x80FF8000. Digits that cannot be read leave 0.
uint32_t TagColour(std::string_view digits, uint32_t line_colour) {
  if (digits.empty()) return line_colour;
  uint32_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  return value == 0 || value >= argb::black ? value : argb::with_alpha(value, argb::alpha(line_colour));
}

/// Sets one line. Each `Take` answers false when what comes next belongs on the following line.
class LineSetter {
 public:
  // A full-width character has two bytes in Shift-JIS, so a limit of 21 makes a capacity of 42.
  LineSetter(const LineStyle& style, const LineRequest& request)
      : style_(style),
        request_(request),
        revealing_(style.reveal && RevealDelay() > 0),
        capacity_(2 * static_cast<size_t>(LineLimit(style.font, request.number, request.indent, request.text))),
        colour_(request.running_colour != 0 ? request.running_colour : style.colour),
        result_{.rest = request.text, .running_colour = request.running_colour} {}

  LaidOutLine Set() && {
    // The indent counts in `length_` but leaves `has_character_` unset, so the first piece of text
    // fits whatever its size.
    if (!request_.indent.empty()) Append(request_.indent, false);
    while (!result_.rest.empty() && !Reaches(length_) && TakeNext()) {
    }
    // The painter gets the line whole, tags included, and its answer replaces the colour that
    // `TakeTag` noted.
    if (!revealing_) {
      result_.running_colour =
          style_.painter({request_.origin, style_.font, style_.colour, result_.line, request_.running_colour});
    }
    return std::move(result_);
  }

 private:
  /// The last cell is kept for a hanging character.
  static constexpr size_t hanging_bytes = 2;

  /// A line without a character has room for anything, or a text that is too wide would never end.
  bool Reaches(size_t bytes) const { return has_character_ && bytes >= capacity_; }

  void Consume(size_t bytes) { result_.rest.remove_prefix(bytes); }

  math::Point Pen() const { return request_.origin + math::Point{style_.font.MeasureText(result_.line).width, 0}; }

  bool TakeNext() {
    if (const size_t line_break = request_.heeds_line_breaks ? LineBreakLength(result_.rest) : 0) {
      // The break is consumed although the line ends here, or each following line would stop at it
      // again.
      Consume(line_break);
      return false;
    }
    if (result_.rest.starts_with('[')) return TakeTag();
    if (result_.rest.starts_with('#')) return TakeWord();
    if (result_.rest.starts_with('{') && sjis::find(result_.rest, "/") != nowhere) return TakeRuby();
    return TakeCharacter();
  }

  bool TakeTag() {
    const size_t end = sjis::find(result_.rest, "]");
    const std::string_view tag = result_.rest.substr(0, end == nowhere ? nowhere : end + 1);
    // The tag joins the line but not `length_`, so it takes no room. One without "]" swallows the
    // rest of the text.
    result_.line += tag;
    result_.running_colour = colour_ = TagColour(result_.rest.substr(1, end - 1), style_.colour);
    Consume(tag.size());
    return true;
  }

  bool TakeWord() {
    const std::string_view digit = sjis::first_character(result_.rest.substr(1));
    const std::string word = digit.empty() ? "" : GetGlobalWord(digit.front() - '0');
    // A word is not split: at a capacity of 42, one of 3 bytes still fits at 36, but at 37 it
    // waits for the next line.
    if (!word.empty() && Reaches(length_ + word.size() + hanging_bytes)) return false;
    AppendCharacters(word);
    Consume(1 + digit.size());
    return true;
  }

  bool TakeRuby() {
    const std::string_view group = result_.rest;
    const size_t slash = sjis::find(group, "/");
    const std::string_view base = group.substr(1, slash - 1);
    // The base stays in one piece too, and off the hanging cell: at a capacity of 42 it may end at
    // byte 40, not at 41.
    if (Reaches(length_ + base.size() + hanging_bytes - 1)) return false;

    const size_t end = sjis::find(group, "}", slash);
    // Only the brace is dropped, and what follows it is set as plain text.
    if (end == nowhere) {
      Consume(1);
      return true;
    }
    const int left = Pen().x;
    AppendCharacters(base);
    if (MsgUseRuby) PutRuby(group.substr(slash + 1, end - slash - 1), left, Pen().x - left);
    Consume(end + 1);
    return true;
  }

  bool TakeCharacter() {
    const std::string_view character = sjis::first_character(result_.rest);
    const std::string_view next = sjis::first_character(result_.rest.substr(character.size()));
    // At a capacity of 42, an ordinary character must start before byte 40. From there on only a
    // mark that may not begin a line is taken, and not if another such mark follows, as there is
    // room for one.
    const bool may_hang = IsNoLineStart(character) && !IsNoLineStart(next);
    if (Reaches(length_ + hanging_bytes) && !may_hang) return false;
    AppendCharacters(character);
    Consume(character.size());
    return true;
  }

  void AppendCharacters(std::string_view text) {
    for (const std::string_view character : sjis::Characters(text)) {
      result_.printable &= IsPrintable(character);
      Append(IsPrintable(character) ? character : " ", true);
      has_character_ = true;
    }
  }

  void Append(std::string_view text, bool takes_time) {
    // `Pen` measures the line so far, so the run must be made before the text joins it.
    const GlyphRun run{Pen(), style_.font, colour_, text};
    if (revealing_) QueueGlyph(style_.painter, run, takes_time);
    TrackEnterCursor(run);
    result_.line += text;
    length_ += text.size();
  }

  /// Spreads it over the base, or lets it overhang on both sides.
  void PutRuby(std::string_view ruby, int base_left, int base_width) const {
    std::vector<std::string_view> characters;
    for (const std::string_view character : sjis::Characters(ruby)) characters.push_back(character);
    D3DFont* font = EnsureRubyFont();
    if (!font) return;

    // Each character stands in the middle of its share of the width. Two of 12 pixels over a base
    // of 48 start at 6 and 30; six need 72 and begin 12 left of the base. Empty ruby skips the
    // loop, and with it a division by 0.
    const int count = static_cast<int>(characters.size()), height = RubyHeight();
    const int width = std::max(base_width, count * height);
    const int left = base_left - (width - base_width) / 2;
    const int top = request_.origin.y - height + ScaledLength(ruby_overlap);
    for (int i = 0; i < count; ++i) {
      const int x = left + math::truncate((i + 0.5) * width / count - height / 2.0);
      const GlyphRun run{{x, top}, *font, argb::white, characters[i]};
      revealing_ ? QueueGlyph(style_.painter, run, false) : void(style_.painter(run));
    }
  }

  const LineStyle& style_;
  const LineRequest& request_;
  const bool revealing_;
  const size_t capacity_;  ///< In bytes, as is `length_`, which leaves the tags out.
  size_t length_ = 0;
  bool has_character_ = false;
  uint32_t colour_;
  LaidOutLine result_;
};

}  // namespace

LaidOutLine LayoutLine(const LineStyle& style, const LineRequest& request) { return LineSetter(style, request).Set(); }

LaidOutLine LayoutTextLine(const LineStyle& style, LineRequest request, bool first_of_text) {
  const LineIndent indent = IndentFor(request.text, style.font, first_of_text);
  request.indent = indent.filler;
  // With a line height of 24 and a shift of 6, the line starts 18 pixels left of the text.
  request.origin.x += indent.shift - MessageLineHeight();
  return LayoutLine(style, request);
}
