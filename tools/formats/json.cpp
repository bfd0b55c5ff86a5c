#include "formats/json.h"

#include <stdexcept>

#include "platform/text/sjis.h"

namespace formats {

Json parse_json(std::string_view text) {
  return Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

std::string game_text(const std::string& utf8) {
  const auto text = sjis::from_utf8_exactly(utf8);
  if (!text) throw std::runtime_error('"' + utf8 + "\" has a character outside code page 932");
  return *text;
}

}  // namespace formats
