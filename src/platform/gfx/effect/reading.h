#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/data/bytes.h"
#include "platform/gfx/effect/description.h"
#include "platform/gfx/effect/hlsl/source_effect.h"

namespace gfx::effect {

/// Reads HLSL source. `file_name` names the file in the compiler's messages.
using SourceReader = std::variant<Description, std::string> (*)(std::string_view text, std::string_view file_name);

/// The reader of HLSL source effects; without one, such a file does not load.
inline SourceReader SourceEffectReader = hlsl::load_source_effect;

/// A Direct3D 9 effect of either kind, told apart by its content: the effect compiler's binary output, or else HLSL
/// source. Or else one line that says why it does not load.
std::variant<Description, std::string> read_effect(platform::ByteView bytes, std::string_view file_name);

}  // namespace gfx::effect
