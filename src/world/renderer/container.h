#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "device/graphics/resources/file_texture.h"
#include "vlib/node/linear.h"
#include "vlib/node/renderer.h"
#include "vlib/node/view.h"
#include "world/drawer/container.h"
#include "world/renderer/capture.h"
#include "world/renderer/pass.h"

namespace velmo::core {
class core_t;
}

namespace velmo::renderer {

/// Composes a frame of a 3D scene: its renderers and the effect list pass by pass, then its drawers, then the effects'
/// labels. Effects move by the time for which the core ran since the frame before. Main thread only.
///
/// A scene derives from it to set its camera and to add passes of its own.
class container_t : public drawer::container_t {
 public:
  explicit container_t(core::core_t& core);

  void add(const std::shared_ptr<drawer::base_node_t>& node) override;
  void remove(const drawer::base_node_t* node) override;
  void clear() override;
  void draw() override;

  /// Sets the camera, and publishes it in camera.h.
  void setup_view();

  /// Ends all effects. This container moves none from then on.
  void reset_effects();

 protected:
  /// Sets the camera and what else the scene shows in, before anything is drawn.
  virtual void setup_camera() {}

  /// Runs the passes. One that paints the lowest drawers among them raises `first_drawer_order` past those.
  virtual void render_3d(const graphic::view_t& root);

  /// Runs before the renderers draw each pass.
  virtual void before_renderer_pass(const pass_context_t&) {}

  /// The renderers draw with the blend that the caller has set, but for the shadows; the effects with their own.
  void run_pass(pass_kind_t kind);

  int32_t first_drawer_order = std::numeric_limits<int32_t>::min();

 private:
  class effect_advancer_t;

  void update_effects();
  void run_renderers(pass_t pass, bool depth_write, float slope_bias);
  void run_shadows();
  void draw_drawers(const graphic::view_t& root);

  linear::simplex::container_t<node_t> renderers_;
  std::shared_ptr<effect_advancer_t> effects_;
  graphic::file_texture_t shadow_texture_;
};

}  // namespace velmo::renderer
