/*
 * Recognises, converts and tidies text for the UTF-16 side of the program. Conversions between
 * code page 932 and UTF-16 go through UTF-8 in both directions.
 */
#include "base/text/wide_text.h"

#include <bit>

#include "platform/text/sjis.h"
#include "platform/text/utf16.h"

TextEncoding DetectTextEncoding(platform::ByteView data) {
  using namespace std::string_view_literals;
  // The order matters: the UTF-32 little-endian mark begins with the UTF-16 one and must be tried
  // first. The `sv` suffix keeps the zero bytes, at which a plain C string would end.
  constexpr std::pair<std::string_view, TextEncoding> marks[] = {
      {"\xFF\xFE\0\0"sv, TextEncoding::Utf32LittleEndian},
      {"\0\0\xFE\xFF"sv, TextEncoding::Utf32BigEndian},
      {"\xEF\xBB\xBF"sv, TextEncoding::Utf8},
      {"\xFF\xFE"sv, TextEncoding::Utf16LittleEndian},
      {"\xFE\xFF"sv, TextEncoding::Utf16BigEndian},
  };
  for (const auto& [mark, encoding] : marks) {
    if (platform::as_text(data).starts_with(mark)) return encoding;
  }
  return TextEncoding::None;
}

std::string WideToAnsi(std::u16string_view text) { return sjis::from_utf8(platform::utf8_from_utf16(text)); }

std::u16string CodePageToWide(CodePage code_page, std::string_view text) {
  return platform::utf16_from_utf8(code_page == CodePage::Utf8 ? std::string(text) : sjis::to_utf8(text));
}

std::u16string SwapUtf16Bytes(std::u16string_view text) {
  std::u16string swapped(text);
  // Swaps the two bytes of a unit: 0x4E00 becomes 0x004E. A second swap restores the text.
  for (char16_t& unit : swapped) unit = std::rotl<uint16_t>(unit, 8);
  return swapped;
}

std::u16string TrimWide(std::u16string_view text) {
  constexpr std::u16string_view white_space = u" \t\n\v\f\r\u00A0\u3000";
  const size_t first = text.find_first_not_of(white_space);
  // Text of nothing but white space ends here, so the search from the back below always finds
  // something.
  if (first == text.npos) return {};
  return std::u16string(text.substr(first, text.find_last_not_of(white_space) + 1 - first));
}

std::u16string NormalizeLineEndsWide(std::u16string_view text) {
  std::u16string result;
  char16_t previous = 0;
  for (const char16_t unit : text) {
    if (unit != u'\r' && unit != u'\n') {
      result += unit;
    } else if (unit == u'\r' || previous != u'\r') {
      result += u"\r\n";
    }
    previous = unit;
  }
  return result;
}
