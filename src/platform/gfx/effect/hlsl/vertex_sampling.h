#pragma once

#include <optional>

namespace glslang {
class TIntermediate;
}

namespace gfx::effect::hlsl {

/// Direct3D 9 lets a vertex shader sample a texture only at a level of detail that it gives (`tex2Dlod`,
/// `texCUBElod`), never at one worked out from the pixels around (`tex2D`, `tex2Dbias`, `tex2Dproj`) nor from
/// gradients (`tex2Dgrad`). The line of the first sample that it does not allow in a vertex shader's parsed HLSL, or
/// none; a sample that a literal argument of `compile` or a static constant rules out counts as none, as it does for
/// the effect compiler.
std::optional<int> line_of_sample_beyond_vertex_stage(const glslang::TIntermediate& shader);

}  // namespace gfx::effect::hlsl
