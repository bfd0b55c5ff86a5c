/*
 * Writes settings as lines of UTF-8 text and reads them back. Each key becomes its path in
 * brackets, followed by its name=value lines, where a tag in front of the value tells its type.
 * Whatever could pass for syntax, or would not survive the conversion, is escaped byte by byte.
 * The parsing helpers throw MalformedData on bad input, and parse_settings() turns that into an
 * empty answer, so half-read settings never get out.
 */
#include "platform/settings/settings_text.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

#include "platform/data/byte_reader.h"

namespace platform {
namespace {

constexpr std::string_view number_tag = "number:";
constexpr std::string_view binary_tag = "binary:";
constexpr std::string_view text_tag = "text:";
constexpr int hexadecimal = 16;
constexpr size_t digits_per_byte = 2;

bool stands_for_itself(std::string_view character) {
  constexpr std::string_view syntax = "%=[]";
  if (static_cast<uint8_t>(character.front()) < ' ' || syntax.find(character.front()) != syntax.npos) return false;
  // A character that UTF-8 would not bring back as the same bytes must be escaped, or reading
  // would change the setting.
  return sjis::from_utf8(sjis::to_utf8(character)) == character;
}

std::string escape(std::string_view text) {
  std::string utf8;
  // Each byte of an escaped character gets its own percent sign: "a=b" becomes "a%3Db", and the
  // bytes 81 5B, if escaped, "%81%5B".
  for (const std::string_view character : sjis::Characters(text)) {
    utf8 += stands_for_itself(character) ? sjis::to_utf8(character)
                                         : fmt::format("%{:02X}", fmt::join(text_bytes(character), "%"));
  }
  return utf8;
}

std::string format_value(const Setting& value) {
  const std::string_view text = as_text(value.bytes);
  // A number of another size, or a text without its terminator, falls through to binary. Its bytes
  // are kept, but it reads back with the type Binary.
  if (value.type == Setting::Type::Number && value.bytes.size() == sizeof(int32_t)) {
    return fmt::format("{}{}", number_tag, ByteReader(value.bytes).read<int32_t>());
  }
  if (value.type == Setting::Type::Text && text.ends_with('\0')) {
    // The terminator is left out, since Setting::text() adds it again on reading. Zeros further in
    // are escaped as "%00".
    return fmt::format("{}{}", text_tag, escape(text.substr(0, text.size() - 1)));
  }
  return fmt::format("{}{:02X}", binary_tag, fmt::join(value.bytes, ""));
}

template <class Number>
Number parse_number(std::string_view digits, int base = 10) {
  Number number = 0;
  const char* const end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, number, base);
  // Both checks are needed: "12x" gives no error but stops early, while 2147483648 is read to its
  // end but does not fit an int32_t.
  if (error != std::errc() || stop != end) throw MalformedData("not a number");
  return number;
}

uint8_t take_hexadecimal_byte(std::string_view& text) {
  if (text.size() < digits_per_byte) throw MalformedData("half a byte");
  const auto byte = parse_number<uint8_t>(text.substr(0, digits_per_byte), hexadecimal);
  text.remove_prefix(digits_per_byte);
  return byte;
}

std::string unescape(std::string_view utf8) {
  std::string text;
  // Only the stretches between escapes are converted from UTF-8. Escaped bytes are added as they
  // are, since escape() took them from the text before its conversion.
  for (size_t percent; (percent = utf8.find('%')) != utf8.npos;) {
    text += sjis::from_utf8(utf8.substr(0, percent));
    utf8.remove_prefix(percent + 1);
    text += static_cast<char>(take_hexadecimal_byte(utf8));
  }
  return text + sjis::from_utf8(utf8);
}

Setting parse_value(std::string_view text) {
  if (text.starts_with(number_tag)) return Setting::number(parse_number<int32_t>(text.substr(number_tag.size())));
  if (text.starts_with(text_tag)) return Setting::text(unescape(text.substr(text_tag.size())));
  if (!text.starts_with(binary_tag)) throw MalformedData("unknown type");

  Bytes bytes;
  for (text.remove_prefix(binary_tag.size()); !text.empty();) bytes.push_back(take_hexadecimal_byte(text));
  return Setting::binary(bytes);
}

void parse_assignment(std::string_view line, SettingsKey* key) {
  // The first equals sign divides the line, because escape() writes one within a name as "%3D".
  const size_t equals = line.find('=');
  // The key is null until the first path in brackets has been read.
  if (!key || equals == line.npos) throw MalformedData("stray line");
  (*key)[unescape(line.substr(0, equals))] = parse_value(line.substr(equals + 1));
}

}  // namespace

std::string format_settings(const Settings& settings) {
  std::string text;
  for (const auto& [path, key] : settings) {
    // A key without values is not written, so it is gone after reading back.
    if (key.empty()) continue;
    text += fmt::format("[{}]\n", escape(path));
    for (const auto& [name, value] : key) text += fmt::format("{}={}\n", escape(name), format_value(value));
    text += '\n';
  }
  return text;
}

std::optional<Settings> parse_settings(std::string_view text) try {
  Settings settings;
  SettingsKey* key = nullptr;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    if (line.ends_with('\r')) line.pop_back();
    // Names and text values have their brackets escaped, so no assignment from format_settings()
    // looks like a path.
    if (line.starts_with('[') && line.ends_with(']')) {
      // A path that occurs twice goes on with the same key, where a repeated name takes the later
      // value.
      key = &settings[unescape(line.substr(1, line.size() - 2))];
    } else if (!line.empty()) {
      parse_assignment(line, key);
    }
  }
  return settings;
} catch (const MalformedData&) {
  return std::nullopt;
}

}  // namespace platform
