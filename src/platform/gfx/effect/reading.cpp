/*
 * Picks the reader by the bytes' content. Errors of the compiled reader get the file name put in
 * front here, while the source reader is handed the name to use itself.
 */
#include "platform/gfx/effect/reading.h"

#include <fmt/format.h>

#include "platform/gfx/effect/compiled_reader.h"

namespace gfx::effect {

std::variant<Description, std::string> read_effect(platform::ByteView bytes, std::string_view file_name) {
  if (is_compiled_effect(bytes)) {
    auto read = read_compiled_effect(bytes);
    if (auto* error = std::get_if<std::string>(&read)) return fmt::format("{}: {}", file_name, *error);
    return read;
  }
  if (!SourceEffectReader) return fmt::format("{}: effects in HLSL source are not read", file_name);
  return SourceEffectReader(platform::as_text(bytes), file_name);
}

}  // namespace gfx::effect
