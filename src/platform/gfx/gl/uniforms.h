#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/state.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace gfx::gl {

/// One uniform of a program. It is false when the compiler has dropped it, and it does not send the same value twice.
class Uniform {
 public:
  Uniform(uint32_t program, const char* name);

  explicit operator bool() const { return location_ >= 0; }

  void set(std::span<const math::Vector4> vectors);
  void set(std::span<const math::Matrix> matrices);
  void set(const math::Vector4& vector) { set(std::span(&vector, 1)); }
  void set(const math::Matrix& matrix) { set(std::span(&matrix, 1)); }

 private:
  bool is_news(std::span<const std::byte> value);

  int32_t location_;
  std::vector<std::byte> sent_;
};

/// The numbers that the generated shaders take from the state.
class StateUniforms {
 public:
  explicit StateUniforms(uint32_t program) : program_(program) {}

  /// The program must be in use.
  void load(const State& state, bool on_screen);

 private:
  void load_transforms(const SceneState& state);
  void load_lighting(const SceneState& state);
  void load_coloring(const PixelState& state);

  uint32_t program_;
  Uniform placement_{program_, "u_placement"};
  Uniform world_view_{program_, "u_world_view"};
  Uniform projection_{program_, "u_projection"};
  Uniform normal_transform_{program_, "u_normal_transform"};
  Uniform texture_transforms_{program_, "u_texture_transform"};
  Uniform clip_plane_{program_, "u_clip_plane"};
  Uniform material_{program_, "u_material"};
  Uniform lights_{program_, "u_lights"};
  Uniform fog_{program_, "u_fog"};
  Uniform fog_color_{program_, "u_fog_color"};
  Uniform texture_factor_{program_, "u_texture_factor"};
  Uniform stage_constants_{program_, "u_stage_constants"};
  Uniform alpha_reference_{program_, "u_alpha_reference"};
  Uniform greyscale_{program_, "u_greyscale"};
};

}  // namespace gfx::gl
