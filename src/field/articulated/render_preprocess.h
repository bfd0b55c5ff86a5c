#pragma once

#include <optional>

#include "platform/math/rect.h"
#include "world/renderer/capture.h"

namespace articulated {

namespace detail {

/// A draw into the 3D field, which may clear the stencil only where the model lies.
class CRenderPreprocess3D : public CRenderPreprocess {
 public:
  using CRenderPreprocess::CRenderPreprocess;

  const math::Rect* stencil_clear_rect() const override { return clear_rect_ ? &*clear_rect_ : nullptr; }

 protected:
  std::optional<math::Rect> clear_rect_;
  uint32_t stencil_reference_ = 1;
};

}  // namespace detail

/// The draw of a puppet: always in two stages, clearing the stencil around the model's screen rectangle.
class CExternalTransformRenderPreprocess3D final : public detail::CRenderPreprocess3D {
 public:
  /// The rectangle grows by 2 pixels on every side, within the screen.
  CExternalTransformRenderPreprocess3D(const velmo::renderer::capture_t& source, int alpha_reference_override,
                                       const math::Rect& screen_rect);
};

}  // namespace articulated
