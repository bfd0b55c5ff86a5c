#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/effect/child_process.h"
#include "platform/gfx/effect/description.h"
#include "platform/gfx/effect/hlsl/reached_source.h"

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

/// Compiles entry points of an effect's HLSL of shader models 2 and 3, through glslang's HLSL front end and
/// SPIRV-Cross, in a child process that lives as long as this object: a compiler that crashes or hangs on a source
/// costs that source's effect, not the game.
class ShaderCompiler {
 public:
  ShaderCompiler();

  /// The function `entry` of `hlsl` for a stage. The GLSL's own names begin with "fx_". Throws `SourceError` with the
  /// compiler's first complaint, at its line of `hlsl`, or at the last line when the compiler fails. The first compile
  /// parses the whole source, so that a fault anywhere in it fails the effect; the others only what their entry
  /// points reach.
  CompiledShader compile(std::string_view hlsl, ShaderStage stage, std::string_view entry);

 private:
  ChildProcess child_;
  std::chrono::milliseconds time_left_;  ///< Of the effect's whole time for its compiles.
  bool whole_source_compiled_ = false;
  ReachedSource reached_;
};

}  // namespace gfx::effect::hlsl
