#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/grid/panels/panel_geometry.h"
#include "battle/grid/panels/panel_renderer.h"

namespace velmo::grid {

/// Panels of one plain colour, shared by all that show that colour under the same draw key.
class solid_panel_renderer_t final : public panel_renderer_t {
 public:
  struct style_t {
    uint32_t colour = 0;
    int32_t draw_key = 0;

    auto operator<=>(const style_t&) const = default;
  };

  /// `forget` runs when the last set has gone.
  solid_panel_renderer_t(style_t style, forget_t forget);

  void draw(const graphic::view_t& view) override;

 private:
  void rebuild(const std::vector<grid_i>& cells) override;
  void forget() override { forget_(this); }

  style_t style_;
  forget_t forget_;
  std::vector<solid_vertex_t> vertices_;
};

}  // namespace velmo::grid
