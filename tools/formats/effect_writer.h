#pragma once

#include <vector>

#include "platform/data/bytes.h"
#include "platform/gfx/effect/description.h"

namespace formats {

/// An effect as the effect compiler stores it. Shader objects of parameters and shader references of states are
/// indices into `shaders`, which holds bytecode; each state expression, and each choice of a shader from an array,
/// takes the next blob of `expressions`, the samplers of the parameters first and then the passes, in their order.
/// Values are given in full.
struct CompiledEffect {
  std::vector<gfx::effect::Parameter> parameters;
  std::vector<gfx::effect::Technique> techniques;
  std::vector<platform::Bytes> shaders;
  std::vector<platform::Bytes> expressions;
};

/// The bytes of the effect compiler's binary output for the effect. Throws when a state has no number.
platform::Bytes write_compiled_effect(const CompiledEffect& effect);

}  // namespace formats
