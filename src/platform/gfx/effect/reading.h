#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/data/bytes.h"
#include "platform/gfx/effect/description.h"
#include "platform/gfx/effect/hlsl/source_effect.h"

namespace gfx::effect {

/// How an effect file holds its effect, told by its content: the effect compiler's binary output, HLSL source, or the
/// engine's own older format of GLSL in statements (docs/formats/effect.md), whose first statement is `effect 1`.
enum class EffectKind { Compiled, Source, OwnFormat };

EffectKind kind_of_effect(platform::ByteView bytes);

/// Reads HLSL source. `file_name` names the file in the compiler's messages.
using SourceReader = std::variant<Description, std::string> (*)(std::string_view text, std::string_view file_name);

/// The reader of HLSL source effects; without one, such a file does not load.
inline SourceReader SourceEffectReader = hlsl::load_source_effect;

/// A Direct3D 9 effect of either kind, or one line that says why it does not load.
std::variant<Description, std::string> read_effect(platform::ByteView bytes, std::string_view file_name);

}  // namespace gfx::effect
