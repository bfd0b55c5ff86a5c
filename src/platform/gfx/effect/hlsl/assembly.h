#pragma once

#include <chrono>
#include <vector>

#include "platform/gfx/effect/description.h"
#include "platform/gfx/effect/hlsl/syntax.h"

namespace gfx::effect::hlsl {

/// The shaders that a source effect writes in Direct3D's assembly language, `asm { ps_2_0 ... }`, assembled to
/// bytecode and translated as a compiled effect's shaders are. A shader's constants are the globals that `register`
/// places for its stage, or for both: their registers make its constant table. What else it reads of its registers
/// only the pass's shader constants give it.
class Assembler {
 public:
  Assembler();

  /// `globals` holds the syntax of each of the effect's parameters. Throws `SourceError` at the line of a fault of
  /// the assembly, or at the line of its `{` when the shader does not translate, is of the other stage, or when the
  /// effect's assemblies have taken too long together.
  Shader assemble(const AssemblySyntax& assembly, ShaderStage stage, const Description& effect,
                  const std::vector<const VariableSyntax*>& globals);

 private:
  std::chrono::milliseconds time_left_;  ///< Of the effect's whole time for its assemblies.
};

}  // namespace gfx::effect::hlsl
