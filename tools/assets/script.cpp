#include "assets/script.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "assets/text.h"
#include "platform/text/sjis.h"

namespace assets {
namespace {

/// The length of a text up to and with the closer, or all of it.
size_t length_through(std::string_view text, std::string_view closer) {
  const size_t at = sjis::find(text, closer);
  if (at != text.find(closer)) throw std::runtime_error("a character's second byte would close a long bracket");
  return at == text.npos ? text.size() : at + closer.size();
}

/// The length of the `[[...]]` or `[=[...]=]` that a text starts with, or 0.
size_t long_bracket_length(std::string_view text) {
  const size_t second = text.find_first_not_of('=', 1);
  if (!text.starts_with('[') || second == text.npos || text[second] != '[') return 0;
  return length_through(text, ']' + std::string(second - 1, '=') + ']');
}

/// The length of the comment or long string that a text starts with, or 0. Lua takes no escapes in either.
size_t verbatim_length(std::string_view text) {
  if (!text.starts_with("--")) return long_bracket_length(text);
  const size_t bracket = long_bracket_length(text.substr(2));
  return bracket > 0 ? 2 + bracket : length_through(text, "\n");
}

/// Appends the quoted string that a text starts with, and returns its length in the text.
size_t append_quoted(std::string& out, std::string_view text) {
  const std::string_view quote = text.substr(0, 1);
  out += quote;
  size_t length = 1;
  bool escaped = false;
  for (const std::string_view character : sjis::Characters(text.substr(1))) {
    out += character;
    length += character.size();
    if (character.size() == 2 && character.back() == '\\') out += '\\';
    if (character == quote && !escaped) break;
    escaped = character == "\\" && !escaped;
  }
  return length;
}

}  // namespace

platform::Bytes convert_script(std::string_view source) {
  const platform::Bytes converted = convert_text(source);
  std::string out;
  for (std::string_view rest = platform::as_text(converted); !rest.empty();) {
    if (rest.front() == '"' || rest.front() == '\'') {
      rest.remove_prefix(append_quoted(out, rest));
    } else {
      const size_t length = std::max<size_t>(verbatim_length(rest), 1);
      out += rest.substr(0, length);
      rest.remove_prefix(length);
    }
  }
  return {out.begin(), out.end()};
}

}  // namespace assets
