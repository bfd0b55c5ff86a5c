#pragma once

#include "platform/gfx/render_states.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace velmo::renderer {

/// The device's viewport and matrices at one moment.
struct capture_t {
  gfx::Viewport viewport;
  math::Matrix view, projection, world;

  /// view × projection × world. It projects truly only while the world matrix is the identity, as between draws.
  math::Matrix product;

  /// To back-buffer pixels, with the depth in z.
  math::Vector3 project(math::Vector3 point) const {
    return math::project(point, product, viewport.rect(), viewport.min_z, viewport.max_z);
  }

  math::Vector3 unproject(math::Vector3 pixel) const {
    return math::unproject(pixel, product, viewport.rect(), viewport.min_z, viewport.max_z);
  }
};

}  // namespace velmo::renderer

namespace articulated {

class CRenderPreprocess {
 public:
  /// Reads the device, and with `identity_world` leaves its world matrix out.
  static velmo::renderer::capture_t Capture(bool identity_world);
};

}  // namespace articulated
