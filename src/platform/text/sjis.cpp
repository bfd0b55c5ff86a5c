/*
 * Searches, cuts, folds and converts text in code page 932. The searches walk from a character
 * boundary and step over two bytes after a lead byte, so a trail byte is never taken for a
 * character of its own. Conversions return pure ASCII as it is; other text goes through a
 * Converter for its direction, which is made at first use and shared by all threads.
 */
#include "platform/text/sjis.h"

#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace sjis {
namespace {

constexpr size_t npos = std::string_view::npos;

/// One direction of the C library's character conversion.
class Converter {
 public:
  /// How many bytes the character at the start of a text takes, in the source encoding.
  using CharacterSize = size_t (*)(std::string_view);

  Converter(const char* to, const char* from, CharacterSize character_size)
      : handle_(iconv_open(to, from)), character_size_(character_size) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("the C library lacks code page 932");
  }

  /// Characters without a counterpart become `substitute`.
  std::string convert(std::string_view text, std::string_view substitute) {
    // Enough for the widest growth, one byte to one UTF-32 unit. As the output cannot run out,
    // iconv fails only on a character that is malformed, cut off or without a counterpart.
    constexpr size_t most_bytes_per_byte = 4;
    std::string result(text.size() * most_bytes_per_byte, '\0');
    char* in = const_cast<char*>(text.data());
    char* out = result.data();
    size_t in_left = text.size();
    size_t out_left = result.size();

    // The iconv handle carries conversion state and is shared by all callers of this converter.
    const std::scoped_lock lock(mutex_);
    // iconv moves both pointers up to the character it refuses. That one is replaced by the
    // substitute, and the next round goes on behind it.
    while (in_left > 0 && iconv(handle_, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1)) {
      const size_t skipped = character_size_({in, in_left});
      in += skipped;
      in_left -= skipped;
      out = std::ranges::copy(substitute, out).out;
      // Must keep pace with `out`, since the final length is worked out from it.
      out_left -= substitute.size();
    }
    result.resize(result.size() - out_left);
    return result;
  }

 private:
  std::mutex mutex_;
  iconv_t handle_;
  CharacterSize character_size_;
};

size_t sjis_character_size(std::string_view text) { return first_character(text).size(); }

// Counts the first byte whatever it is, so that convert() moves on even from a stray continuation
// byte. The text must not be empty. E3 81 followed by "A" gives 2: the cut-off character is
// skipped and the "A" kept.
size_t utf8_character_size(std::string_view text) {
  const auto continues = [](char c) { return (c & 0xC0) == 0x80; };
  return std::find_if_not(text.begin() + 1, text.end(), continues) - text.begin();
}

bool is_ascii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return (c & 0x80) == 0; });
}

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `map` sees lead bytes too, but changes only ASCII letters; trail bytes are skipped, as they can
// equal a letter.
std::string map_single_bytes(std::string_view text, char (*map)(char)) {
  std::string result(text);
  for (size_t i = 0; i < result.size(); i += is_lead_byte(text[i]) ? 2 : 1) result[i] = map(text[i]);
  return result;
}

}  // namespace

// In the bytes 83 5C 5C, a search for a backslash (5C) gives 2: the 5C at offset 1 is the second
// half of a character.
size_t find_first_of(std::string_view text, std::string_view set, size_t from) {
  for (size_t i = from; i < text.size(); i += is_lead_byte(text[i]) ? 2 : 1) {
    if (set.find(text[i]) != npos) return i;
  }
  return npos;
}

// Searches forward, because from the end a trail byte cannot be told from a one-byte character.
size_t find_last_of(std::string_view text, std::string_view set) {
  size_t last = npos;
  for (size_t i = find_first_of(text, set); i != npos; i = find_first_of(text, set, i + 1)) last = i;
  return last;
}

// Going up to text.size() itself lets an empty part be found at the very end.
size_t find(std::string_view text, std::string_view part, size_t from) {
  for (size_t i = from; i <= text.size(); i += i < text.size() && is_lead_byte(text[i]) ? 2 : 1) {
    if (text.substr(i).starts_with(part)) return i;
  }
  return npos;
}

std::string_view truncate(std::string_view text, size_t max_bytes) {
  size_t size = 0;
  for (const std::string_view character : Characters(text)) {
    if (size + character.size() > max_bytes) break;
    size += character.size();
  }
  return text.substr(0, size);
}

std::string_view from_field(std::span<const char> field) {
  const std::string_view all(field.data(), field.size());
  return all.substr(0, all.find('\0'));
}

// The text is cut between characters: a field of 4 bytes given "ab" and a two-byte character holds
// "ab" and two zeros.
void to_field(std::span<char> field, std::string_view text) {
  if (field.empty()) return;
  const auto text_end = std::ranges::copy(truncate(text, field.size() - 1), field.begin()).out;
  std::fill(text_end, field.end(), '\0');
}

std::string to_lower(std::string_view text) { return map_single_bytes(text, lower); }
std::string to_upper(std::string_view text) { return map_single_bytes(text, upper); }

// One flag serves both texts: the loop gets past a byte only if both agree there, so their
// characters begin at the same offsets. Bytes compare as unsigned, which puts two-byte characters
// after ASCII; of two texts equal so far, the shorter comes first.
int compare_ignoring_case(std::string_view a, std::string_view b) {
  bool at_trail_byte = false;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const auto x = static_cast<unsigned char>(at_trail_byte ? a[i] : lower(a[i]));
    const auto y = static_cast<unsigned char>(at_trail_byte ? b[i] : lower(b[i]));
    if (x != y) return x < y ? -1 : 1;
    at_trail_byte = !at_trail_byte && is_lead_byte(a[i]);
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && compare_ignoring_case(a, b) == 0;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return equal_ignoring_case(text.substr(0, prefix.size()), prefix);
}

// The converters are never destroyed, so that destructors of other statics can still log.

std::string to_utf8(std::string_view text) {
  if (is_ascii(text)) return std::string(text);
  static auto* const converter = new Converter("UTF-8", "CP932", sjis_character_size);
  return converter->convert(text, "?");
}

std::string from_utf8(std::string_view utf8) {
  if (is_ascii(utf8)) return std::string(utf8);
  static auto* const converter = new Converter("CP932", "UTF-8", utf8_character_size);
  return converter->convert(utf8, "?");
}

std::optional<std::string> from_utf8_exactly(std::string_view utf8) {
  std::string text = from_utf8(utf8);
  // A substituted question mark, or a character that maps back to another one, shows up as a
  // difference here.
  if (to_utf8(text) != utf8) return std::nullopt;
  return text;
}

std::optional<char32_t> code_point(std::string_view character) {
  static auto* const converter = new Converter("UTF-32LE", "CP932", sjis_character_size);
  const std::string unit = converter->convert(character, "");
  // An undefined character leaves nothing, as its substitute is empty; an empty text gives 0 bytes
  // and two characters give 8, so these are refused too.
  if (unit.size() != sizeof(char32_t)) return std::nullopt;
  char32_t value;
  std::memcpy(&value, unit.data(), sizeof value);
  return value;
}

}  // namespace sjis
