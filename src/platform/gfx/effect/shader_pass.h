#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace gfx::effect {

struct Description;

/// The constants of one shader at the moment they were committed, as its uniforms take them.
struct ShaderConstants {
  std::vector<float> floats;  ///< Four for each float register, by the register's number.
  std::vector<int32_t> ints;  ///< Four for each integer register.
  std::vector<int32_t> bools;
  /// For each of the shader's bindings, those into the register files left empty: its vectors, four values each, as
  /// floats' bits or integers by the binding's kind.
  std::vector<std::vector<uint32_t>> named;
};

/// What a draw runs of an effect's pass: its shaders, or the fixed function for a stage without one.
struct ShaderPass {
  std::shared_ptr<const Description> effect;
  int vertex_shader = -1;  ///< Into `Description::shaders`; -1 for the fixed function.
  int pixel_shader = -1;
  std::shared_ptr<const ShaderConstants> vertex_constants;
  std::shared_ptr<const ShaderConstants> pixel_constants;

  explicit operator bool() const { return effect && (vertex_shader >= 0 || pixel_shader >= 0); }
  bool operator==(const ShaderPass&) const = default;
};

}  // namespace gfx::effect
