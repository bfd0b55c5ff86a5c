#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/bytes.h"
#include "platform/gfx/effect/description.h"

/// Direct3D 9 shader bytecode, as compiled effects hold it, turned into the description's shaders and preshaders.
namespace gfx::effect {

/// Finds the parameter that a constant table names; -1 when there is none.
using ParameterLookup = std::function<int(std::string_view name)>;

/// The shader, or else what is wrong with its bytecode. Its constants are bound by the names of its constant table.
std::variant<Shader, std::string> translate_shader(platform::ByteView bytecode, const Description& effect,
                                                   const ParameterLookup& lookup);

/// A preshader blob of a state assignment's expression, from its version token on.
std::variant<Preshader, std::string> translate_preshader(platform::ByteView blob, const Description& effect,
                                                         const ParameterLookup& lookup);

}  // namespace gfx::effect
