/*
 * Reads JSON with comments and turns its strings into numbers or game text.
 */
#include "formats/json.h"

#include <regex>
#include <stdexcept>

#include "platform/text/sjis.h"

namespace formats {

Json parse_json(std::string_view text) {
  return Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

std::optional<uint32_t> hexadecimal(const Json& value) {
  static const std::regex syntax("0x[0-9A-Fa-f]{1,8}");
  // The whole string must match, so "1F" and "0x" give nothing. Eight digits at most keep the
  // number within 32 bits.
  if (!value.is_string() || !std::regex_match(value.get<std::string>(), syntax)) return std::nullopt;
  return std::stoul(value.get<std::string>(), nullptr, 16);
}

std::string game_text(const std::string& utf8) {
  const auto text = sjis::from_utf8_exactly(utf8);
  if (!text) throw std::runtime_error('"' + utf8 + "\" has a character outside code page 932");
  return *text;
}

}  // namespace formats
