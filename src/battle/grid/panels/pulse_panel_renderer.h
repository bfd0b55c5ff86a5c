#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "battle/grid/panels/panel_renderer.h"
#include "device/graphics/resources/file_texture.h"
#include "platform/gfx/vertices.h"

namespace velmo::grid {

/// Rings that spread over the cells from a centre cell, one every 1.25 seconds, each fading in as it starts.
class pulse_panel_renderer_t final : public panel_renderer_t {
 public:
  struct ring_t {
    double phase = 0;  ///< From 0, as it starts, to 1, as it has spread away.
    double alpha = 0;
    double alpha_speed = 1;  ///< Per second.
    std::vector<gfx::WorldVertex> vertices;
  };

  pulse_panel_renderer_t(grid_i centre, forget_t forget);

  void advance(const core::step_input_t& step) override;
  void draw(const graphic::view_t& view) override;

  const std::deque<ring_t>& rings() const { return rings_; }

 private:
  void rebuild(const std::vector<grid_i>& cells) override;
  void forget() override { forget_(this); }

  void simulate(double seconds, bool warming_up);
  void shape_rings(double dt);

  float centre_x_, centre_z_;
  forget_t forget_;
  graphic::file_texture_t texture_;
  std::vector<gfx::WorldVertex> vertices_;
  double spawn_timer_ = 0;
  std::deque<ring_t> rings_;
};

}  // namespace velmo::grid
