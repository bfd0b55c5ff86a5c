#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/gfx/effect/description.h"
#include "platform/gfx/effect/hlsl/source_error.h"

namespace gfx::effect::hlsl {

/// Reads a Direct3D 9 effect from its HLSL source, as the effect compiler takes it without macros of its own and
/// without include files: its parameters, techniques and passes, and every shader that a pass or a parameter
/// compiles. Throws `SourceError` at the line at fault, numbered as `#line` says.
Description read_source_effect(std::string_view source);

/// The same, or else one line "NAME(LINE): reason" that names the file as the caller gives it, or as `#line` does.
std::variant<Description, std::string> load_source_effect(std::string_view source, std::string_view file_name);

}  // namespace gfx::effect::hlsl
