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

namespace velmo {

/// One state of a sampler: `scoped_sampler_state_t mip(0, &gfx::Sampler::mip_filter, gfx::Filter::None);`
template <class T>
class [[nodiscard]] scoped_sampler_state_t {
 public:
  scoped_sampler_state_t(int stage, T gfx::Sampler::*state, std::type_identity_t<T> value)
      : state_(D3D_State().samplers.at(stage).*state), saved_(std::exchange(state_, std::move(value))) {}
  ~scoped_sampler_state_t() { restore(); }

  scoped_sampler_state_t(const scoped_sampler_state_t&) = delete;
  scoped_sampler_state_t& operator=(const scoped_sampler_state_t&) = delete;

  /// Sets the saved value back; the end of the scope does so again.
  void restore() { state_ = saved_; }

 private:
  T& state_;
  T saved_;
};

/// The minification and the magnification filter of sampler 0. The magnification filter is put back first.
class [[nodiscard]] scoped_sampler_pair_t {
 public:
  explicit scoped_sampler_pair_t(gfx::Filter filter)
      : minification_(0, &gfx::Sampler::min_filter, filter), magnification_(0, &gfx::Sampler::mag_filter, filter) {}

  void restore() {
    magnification_.restore();
    minification_.restore();
  }

 private:
  scoped_sampler_state_t<gfx::Filter> minification_, magnification_;
};

}  // namespace velmo

/// One state of sampler 0: `ScopedSamplerState wrap(&gfx::Sampler::address_u, gfx::Address::Wrap);`
template <class T>
class [[nodiscard]] ScopedSamplerState : velmo::scoped_sampler_state_t<T> {
 public:
  ScopedSamplerState(T gfx::Sampler::*state, std::type_identity_t<T> value)
      : velmo::scoped_sampler_state_t<T>(0, state, std::move(value)) {}
};

namespace velmo::graphic {

class [[nodiscard]] scoped_texture_t : gfx::Scoped<gfx::TexturePtr> {
 public:
  /// Null sets none.
  scoped_texture_t(int stage, const D3DTexture* texture)
      : Scoped(D3D_State().textures.at(stage), texture ? texture->Texture() : nullptr) {}
};

/// Both the minification and the magnification filter of sampler 0, as the drawers of the library set them.
class [[nodiscard]] scoped_filter_t : scoped_sampler_pair_t {
 public:
  explicit scoped_filter_t(gfx::Filter filter) : scoped_sampler_pair_t(filter) {}
};

/// The world, view or projection matrix: `scoped_transform_t world(&gfx::State::world, placement);`
class [[nodiscard]] scoped_transform_t : gfx::Scoped<math::Matrix> {
 public:
  scoped_transform_t(math::Matrix gfx::State::*kind, const math::Matrix& matrix) : Scoped(D3D_State().*kind, matrix) {}
};

}  // namespace velmo::graphic
