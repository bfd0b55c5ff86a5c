#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/gfx/render_states.h"
#include "platform/gfx/state.h"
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

/// The device states of one draw of an articulated model. It saves every state that the draw may touch, sets those
/// that all its parts share, and puts everything back when it ends. Main thread only.
class CRenderPreprocess {
 public:
  /// Reads the device, and with `identity_world` leaves its world matrix out.
  static velmo::renderer::capture_t Capture(bool identity_world);

  /// `alpha_reference_override` (0 for none) splits each part into an opaque draw that writes depth and a soft one
  /// that does not.
  CRenderPreprocess(const velmo::renderer::capture_t& source, int alpha_reference_override, bool two_stage);
  virtual ~CRenderPreprocess();

  CRenderPreprocess(const CRenderPreprocess&) = delete;
  CRenderPreprocess& operator=(const CRenderPreprocess&) = delete;

  const velmo::renderer::capture_t& source() const { return source_; }
  bool two_stage() const { return two_stage_; }
  int alpha_reference_override() const { return alpha_reference_override_; }
  bool point_sampling() const { return point_sampling_; }
  gfx::Filter mag_filter() const { return mag_filter_; }
  gfx::Filter min_filter() const { return min_filter_; }
  gfx::StageArg stage0_result() const { return stage0_result_; }
  gfx::Compare saved_depth_compare() const { return saved_.depth.compare; }

  /// Where the two-stage draw clears the stencil; null for the whole target.
  virtual const math::Rect* stencil_clear_rect() const { return nullptr; }

  /// What the draw last set, so that it sets only what changes. Blends are the model's numbers; 5 is none.
  struct cache_t {
    int blend = 5;
    bool multiply_stage = false;
    std::optional<gfx::Address> address;
    std::optional<gfx::Filter> mag_filter, min_filter;
    int reported_blend = 5;  ///< The last one told to the model's blend-change callback.
  } cache;

 protected:
  bool two_stage_;

 private:
  struct saved_t {
    std::shared_ptr<gfx::Texture> texture;
    gfx::Depth depth;
    gfx::Blend blend;
    gfx::AlphaTest alpha_test;
    uint32_t texture_factor = 0;
    gfx::Cull cull = gfx::Cull::None;
    gfx::Stencil stencil;
    gfx::ColorMask color_mask;
    gfx::Sampler sampler;
    std::array<gfx::Stage, 2> stages;  ///< Stages 1 and 2.
  };

  velmo::renderer::capture_t source_;
  gfx::StageArg stage0_result_;
  gfx::Filter mag_filter_;
  gfx::Filter min_filter_;
  gfx::Filter mip_filter_;
  bool point_sampling_;
  int alpha_reference_override_;
  saved_t saved_;
};

}  // namespace articulated
