#include "platform/gfx/effect/reading.h"

#include <fmt/format.h>

#include "platform/gfx/effect/compiled_reader.h"
#include "platform/text/split.h"

namespace gfx::effect {
namespace {

constexpr std::string_view own_format_statement = "effect 1";

/// The first line that holds more than blanks and a `//` comment.
std::string_view first_statement(std::string_view text) {
  for (std::string_view line : sjis::split(text, "\n", sjis::EmptyPieces::Drop)) {
    line = line.substr(0, line.find("//"));
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) continue;
    line = line.substr(start);
    return line.substr(0, line.find_last_not_of(" \t\r") + 1);
  }
  return {};
}

}  // namespace

EffectKind kind_of_effect(platform::ByteView bytes) {
  if (is_compiled_effect(bytes)) return EffectKind::Compiled;
  return first_statement(platform::as_text(bytes)) == own_format_statement ? EffectKind::OwnFormat : EffectKind::Source;
}

std::variant<Description, std::string> read_effect(platform::ByteView bytes, std::string_view file_name) {
  switch (kind_of_effect(bytes)) {
    case EffectKind::Compiled: {
      auto read = read_compiled_effect(bytes);
      if (auto* error = std::get_if<std::string>(&read)) return fmt::format("{}: {}", file_name, *error);
      return read;
    }
    case EffectKind::Source:
      if (!SourceEffectReader) return fmt::format("{}: effects in HLSL source are not read", file_name);
      return SourceEffectReader(platform::as_text(bytes), file_name);
    case EffectKind::OwnFormat: break;
  }
  return fmt::format("{}: it is not a Direct3D 9 effect", file_name);
}

}  // namespace gfx::effect
