#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/effect/description.h"

namespace gfx::effect::hlsl {

/// One entry point of an effect's HLSL, translated to GLSL as `Shader::glsl` wants it.
struct CompiledShader {
  std::string glsl;
  std::vector<Varying> inputs;
  std::vector<Varying> outputs;

  /// A global of the HLSL that the shader reads, and the GLSL uniform that holds it ("fx_ps.Tint").
  struct Uniform {
    std::string name;
    std::string glsl;
  };
  std::vector<Uniform> uniforms;

  /// A sampler that the shader reads, and the GLSL sampler of it.
  struct Sampler {
    std::string name;
    std::string glsl;
    TextureDimension dimension = TextureDimension::Flat;
  };
  std::vector<Sampler> samplers;
};

/// Compiles the function `entry` of some HLSL of shader models 2 and 3 for a stage, through glslang's HLSL front end
/// and SPIRV-Cross. The GLSL's own names begin with "fx_". Throws `SourceError` with the compiler's first complaint,
/// at its line of `hlsl`.
CompiledShader compile_hlsl(std::string_view hlsl, ShaderStage stage, std::string_view entry);

}  // namespace gfx::effect::hlsl
