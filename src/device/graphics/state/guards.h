#pragma once

#include <type_traits>
#include <utility>

#include "device/graphics/application.h"
#include "device/graphics/resources/texture.h"
#include "platform/gfx/scoped.h"
#include "platform/gfx/state.h"
#include "platform/math/matrix.h"

// Guards that change a piece of the device's state and put it back when their scope ends. A render state needs none of
// its own: `gfx::Scoped cull(D3D_State().cull, gfx::Cull::None);`

/// One state of sampler 0: `ScopedSamplerState wrap(&gfx::Sampler::address_u, gfx::Address::Wrap);`
template <class T>
class [[nodiscard]] ScopedSamplerState : gfx::Scoped<T> {
 public:
  ScopedSamplerState(T gfx::Sampler::*state, std::type_identity_t<T> value)
      : gfx::Scoped<T>(D3D_State().samplers[0].*state, std::move(value)) {}
};

namespace velmo::graphic {

class [[nodiscard]] scoped_texture_t : gfx::Scoped<gfx::TexturePtr> {
 public:
  /// Null sets none.
  scoped_texture_t(int stage, const D3DTexture* texture)
      : Scoped(D3D_State().textures.at(stage), texture ? texture->Texture() : nullptr) {}
};

/// Both the minification and the magnification filter of sampler 0, as the drawers of the library set them. The
/// magnification filter is put back first.
class [[nodiscard]] scoped_filter_t {
 public:
  explicit scoped_filter_t(gfx::Filter filter)
      : minification_(&gfx::Sampler::min_filter, filter), magnification_(&gfx::Sampler::mag_filter, filter) {}

 private:
  ScopedSamplerState<gfx::Filter> minification_, magnification_;
};

/// The world, view or projection matrix: `scoped_transform_t world(&gfx::State::world, placement);`
class [[nodiscard]] scoped_transform_t : gfx::Scoped<math::Matrix> {
 public:
  scoped_transform_t(math::Matrix gfx::State::*kind, const math::Matrix& matrix) : Scoped(D3D_State().*kind, matrix) {}
};

}  // namespace velmo::graphic
