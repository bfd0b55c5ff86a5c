/*
 * Derives two further names from a script's path: the base name is cut from the stored path, and
 * the identifier is built from the base name.
 */
#include "script/stack/script_stack_entry.h"

#include <string_view>
#include <utility>

#include "platform/files/game_path.h"
#include "platform/text/sjis.h"

namespace {

bool IsNameCharacter(unsigned char c) {
  constexpr unsigned char first_katakana = 0xA1, last_katakana = 0xDF;
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         (c >= first_katakana && c <= last_katakana);
}

std::string IdentifierOf(std::string_view name) {
  std::string identifier;
  for (const std::string_view c : sjis::Characters(name)) {
    // Each byte of a replaced character becomes an underscore, so the length in bytes stays:
    // "ev-01" gives "ev_01", and a two-byte character gives "__".
    identifier.append(c.size(), IsNameCharacter(c.front()) ? c.front() : '_');
  }
  return identifier;
}

}  // namespace

// Members are initialised in the order of their declaration, so path must stay declared before
// base_name, and base_name before identifier.
ScriptStackEntry::ScriptStackEntry(std::string path, std::string label)
    : path(std::move(path)),
      base_name(platform::without_extension(platform::file_name(this->path))),
      label(std::move(label)),
      identifier(IdentifierOf(base_name)) {}
