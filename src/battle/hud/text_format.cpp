/*
 * Fills the directives of a format with typed values in one walk from left to right. The walk
 * copies whole characters until it meets a "%", parses a directive there, checks it against the
 * kind of the next value and only then lets fmt print it. A failure at any of these steps leaves
 * an empty optional, which makes the walk write the "%" alone and go on right behind it, so the
 * rest of the directive comes out as plain text.
 */
#include "battle/hud/text_format.h"

#include <fmt/printf.h>

#include <optional>

#include "platform/text/sjis.h"

namespace velmo::battle {
namespace {

constexpr std::string_view flag_characters = "-+ #0";
constexpr size_t max_number_digits = 2;

enum class kind_t { integer, number, text };

struct directive_t {
  std::string spec;  ///< For the printf of the formatting library, without a length.
  size_t length;     ///< Of the directive in the format, from its "%".
  kind_t kind;
  bool wide;  ///< "ll": the value keeps 64 bits.
};

// Reads up to three digits, one more than is allowed, so that the caller can tell a number that is
// too long from one of two digits: "%123d" gives 3 and is refused.
size_t skip_digits(std::string_view text, size_t at) {
  size_t end = at;
  while (end < text.size() && end - at < max_number_digits + 1 && text[end] >= '0' && text[end] <= '9') ++end;
  return end;
}

std::optional<kind_t> kind_of(char conversion) {
  if (std::string_view("diuoxXc").find(conversion) != std::string_view::npos) return kind_t::integer;
  if (std::string_view("fFeEgG").find(conversion) != std::string_view::npos) return kind_t::number;
  if (conversion == 's') return kind_t::text;
  return std::nullopt;
}

/// The directive at the start of `text`, which begins with "%".
std::optional<directive_t> parse_directive(std::string_view text) {
  size_t at = 1;
  while (at < text.size() && flag_characters.find(text[at]) != std::string_view::npos) ++at;
  size_t end = skip_digits(text, at);
  if (end - at > max_number_digits) return std::nullopt;
  at = end;
  if (at < text.size() && text[at] == '.') {
    end = skip_digits(text, at + 1);
    if (end - (at + 1) > max_number_digits) return std::nullopt;
    at = end;
  }
  // The length is left out of the spec, since the argument's type already tells fmt the size:
  // "%5lld" gives the spec "%5d", a length of 5 and wide set.
  const size_t spec_end = at;
  bool wide = false;
  if (text.substr(at, 2) == "ll") {
    wide = true;
    at += 2;
  } else if (at < text.size() && (text[at] == 'l' || text[at] == 'h')) {
    ++at;
  }
  if (at >= text.size()) return std::nullopt;
  const std::optional<kind_t> kind = kind_of(text[at]);
  if (!kind) return std::nullopt;
  return directive_t{std::string(text.substr(0, spec_end)) + text[at], at + 1, *kind, wide};
}

bool is_unsigned(char conversion) { return std::string_view("uoxX").find(conversion) != std::string_view::npos; }

/// Null when the value is not of the directive's kind.
std::optional<std::string> apply(const directive_t& directive, const text_arg_t& arg) {
  const char conversion = directive.spec.back();
  if (const auto* integer = std::get_if<int64_t>(&arg.value()); integer && directive.kind == kind_t::integer) {
    // Without "ll" the value has the 32 bits of the int that the text was written for.
    if (directive.wide) {
      if (is_unsigned(conversion)) return fmt::sprintf(directive.spec, static_cast<uint64_t>(*integer));
      return fmt::sprintf(directive.spec, *integer);
    }
    // The cast decides what a negative value prints: -1 under "%x" gives ffffffff here and sixteen
    // f under "%llx".
    if (is_unsigned(conversion)) return fmt::sprintf(directive.spec, static_cast<uint32_t>(*integer));
    return fmt::sprintf(directive.spec, static_cast<int32_t>(*integer));
  }
  if (const auto* number = std::get_if<double>(&arg.value()); number && directive.kind == kind_t::number) {
    return fmt::sprintf(directive.spec, *number);
  }
  if (const auto* text = std::get_if<std::string_view>(&arg.value()); text && directive.kind == kind_t::text) {
    return fmt::sprintf(directive.spec, *text);
  }
  return std::nullopt;
}

}  // namespace

std::string format_bt_text(std::string_view format, std::initializer_list<text_arg_t> args, size_t limit) {
  std::string out;
  const text_arg_t* next = args.begin();
  size_t at = 0;
  // One piece may carry the text past the limit, which ends the walk; the truncation at the end
  // cuts the surplus.
  while (at < format.size() && out.size() <= limit) {
    const std::string_view character = sjis::first_character(format.substr(at));
    if (character != "%") {
      out += character;
      at += character.size();
      continue;
    }
    const std::string_view rest = format.substr(at);
    if (rest.substr(0, 2) == "%%") {
      out += '%';
      at += 2;
      continue;
    }
    const std::optional<directive_t> directive = parse_directive(rest);
    std::optional<std::string> filled;
    if (directive && next != args.end()) filled = apply(*directive, *next);
    if (filled) {
      out += *filled;
      ++next;
      at += directive->length;
    } else {
      // The value stays for the next directive, and a "%" inside the refused piece gets its own
      // chance: "%5%d" with 7 gives "%57".
      out += '%';
      ++at;
    }
  }
  out.resize(sjis::truncate(out, limit).size());
  return out;
}

}  // namespace velmo::battle
