#pragma once

#include <string>
#include <variant>

#include "platform/data/bytes.h"
#include "platform/gfx/effect/description.h"

namespace gfx::effect {

/// Whether the bytes begin as the effect compiler's binary output does.
bool is_compiled_effect(platform::ByteView bytes);

/// Reads the effect compiler's binary output, with its shaders translated to GLSL. What the bytes do not hold up, a
/// shader that does not translate or a state that cannot be read gives one line of text and no description.
std::variant<Description, std::string> read_compiled_effect(platform::ByteView bytes);

}  // namespace gfx::effect
