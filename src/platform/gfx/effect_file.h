#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gfx/texture_stage.h"

namespace gfx {

/// What an effect file says; see docs/formats/effect.md. Games go through `Device::load_effect`.
struct EffectFile {
  static constexpr int max_textures = 10;

  enum class Type { Bool, Float, Vector, Matrix, Bytes, Texture, Cube };

  struct Parameter {
    Type type;
    std::string name;
    size_t size = 0;                 ///< Of a value, in bytes.
    std::optional<Sampler> sampler;  ///< Of a texture; without one it follows the device's sampler 0.

    bool is_texture() const { return type == Type::Texture || type == Type::Cube; }
  };

  /// An empty shader leaves that half to the fixed function.
  struct Pass {
    std::string technique;
    std::string vertex_shader;
    std::string pixel_shader;
  };

  std::vector<Parameter> parameters;
  std::vector<std::string> varyings;  ///< Each a GLSL type and a name.
  std::string common_code;
  std::vector<Pass> passes;
};

/// The file, or else a message that names the line at fault.
std::variant<EffectFile, std::string> parse_effect(std::string_view text);

}  // namespace gfx
