#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gfx/gl/object.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/texture_stage.h"

namespace gfx::gl {

/// Binds textures and samplers, skipping what is bound already. Each of the device's samplers has the unit of its
/// `sampler_index`, so the stages have the first units.
class TextureUnits {
 public:
  /// No shader reads it, so that an upload disturbs no binding.
  static constexpr int transfer_unit = sampler_count + vertex_sampler_count;

  TextureUnits(std::shared_ptr<Bin> bin, int max_anisotropy);

  /// `name` is that of the device's copy of the texture.
  void bind(int unit, const Texture& texture, uint32_t name, Sampler sampler);

  /// For when objects were deleted, because their names are used again.
  void forget_bindings() { textures_ = {}; }

 private:
  uint32_t sampler_name(const Sampler& sampler);

  std::shared_ptr<Bin> bin_;
  int max_anisotropy_;
  std::vector<std::pair<Sampler, Object>> known_samplers_;
  std::array<uint32_t, transfer_unit> textures_{};
  std::array<uint32_t, transfer_unit> samplers_{};
};

}  // namespace gfx::gl
