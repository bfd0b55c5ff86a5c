/*
 * Converts between UTF-8 and UTF-16 with the standard codec of the classic locale, so the user's
 * locale has no influence. Both directions share one loop, which puts a replacement character
 * where the codec stops and resumes one unit later.
 */
#include "platform/text/utf16.h"

#include <locale>

namespace platform {
namespace {

using Codec = std::codecvt<char16_t, char8_t, std::mbstate_t>;

/// `step` is the codec's `in` or `out`, which stop at the first unit that they cannot convert.
template <class To, class From>
std::basic_string<To> convert(const std::basic_string<From>& text, auto step, std::basic_string_view<To> replacement) {
  // One UTF-16 unit takes at most three UTF-8 bytes, as does the replacement character; a
  // surrogate pair takes four for its two units. The other direction never grows.
  constexpr size_t most_units_per_unit = 3;
  const Codec& codec = std::use_facet<Codec>(std::locale::classic());
  std::basic_string<To> result(text.size() * most_units_per_unit, 0);

  const From* const end = text.data() + text.size();
  To* out = result.data();
  for (const From* in = text.data(); in != end; ++in) {
    // A fresh state for each run, so that nothing is left over from the malformed unit before it.
    std::mbstate_t state{};
    (codec.*step)(state, in, end, in, out, result.data() + result.size(), out);
    if (in == end) break;
    out += replacement.copy(out, replacement.size());
  }
  result.resize(out - result.data());
  return result;
}

}  // namespace

std::u16string utf16_from_utf8(std::string_view utf8) {
  return convert<char16_t>(std::u8string(utf8.begin(), utf8.end()), &Codec::in, u"\uFFFD");
}

std::string utf8_from_utf16(std::u16string_view text) {
  const std::u8string utf8 = convert<char8_t>(std::u16string(text), &Codec::out, u8"\uFFFD");
  return {utf8.begin(), utf8.end()};
}

}  // namespace platform
