#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/gl/object.h"
#include "platform/gfx/gl/shader_source.h"
#include "platform/gfx/gl/uniforms.h"
#include "platform/gfx/state.h"

namespace gfx::gl {

/// A linked pair of shaders.
class Program {
 public:
  /// A texture that the shaders really read: that of a stage, or of a sampler that an effect's shader reads.
  struct TextureUse {
    uint32_t sampler = 0;  ///< As `State::sampler` numbers them.
    int unit = 0;
    bool cube = false;  ///< For an effect's shader that reads the sampler's texture as a cube.
  };

  /// Leaves it in use when it could be built.
  Program(const std::shared_ptr<Bin>& bin, const Recipe& recipe);

  bool usable() const { return uniforms_.has_value(); }
  /// The compiler's messages, when it is not usable.
  const std::string& errors() const { return errors_; }
  uint32_t name() const { return object_.name(); }
  const std::vector<TextureUse>& textures() const { return textures_; }

  /// Sends the state's numbers and its effect's shader constants. The program must be in use.
  void load(const State& state);

 private:
  bool link(const std::shared_ptr<Bin>& bin, const Recipe& recipe);
  void find_stage_textures();

  /// Where the constants of an effect's shader go.
  struct ShaderUniforms {
    int32_t floats = -1;
    int32_t ints = -1;
    int32_t bools = -1;
    std::vector<int32_t> named;  ///< One for each binding.
    std::vector<const effect::UniformBinding*> bindings;
  };
  ShaderUniforms find_shader_uniforms(const effect::Shader& shader);
  void find_shader_samplers(const effect::Shader& shader);
  static void send_constants(const ShaderUniforms& uniforms, const effect::Shader& shader,
                             const effect::ShaderConstants& values);

  Object object_;
  bool on_screen_;
  std::string errors_;
  std::optional<StateUniforms> uniforms_;
  std::vector<TextureUse> textures_;
  const effect::Shader* vertex_effect_ = nullptr;
  const effect::Shader* pixel_effect_ = nullptr;
  ShaderUniforms vertex_uniforms_;
  ShaderUniforms pixel_uniforms_;
};

}  // namespace gfx::gl
