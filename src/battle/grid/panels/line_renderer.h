#pragma once

#include <array>
#include <vector>

#include "battle/grid/panels/panel_renderer.h"
#include "platform/math/vector.h"
#include "vlib/node/drawer.h"

namespace velmo::grid {

/// The outlines of cells as thin white lines: brighter where nothing stands in front of them. There is one at a time.
class line_renderer_t final : public panel_renderer_t, public drawer::pre::node_t {
 public:
  using segment_t = std::array<math::Vector3, 2>;

  explicit line_renderer_t(forget_t forget);

  /// Keeps the segments whose two ends lie between the near and the far plane of this frame's camera.
  void pre_draw(const graphic::view_t& view) override;
  void draw(const graphic::view_t& view) override;

  const std::vector<segment_t>& visible_segments() const { return visible_; }

 private:
  void rebuild(const std::vector<grid_i>& cells) override;
  void forget() override { forget_(this); }

  forget_t forget_;
  std::vector<segment_t> segments_;
  std::vector<segment_t> visible_;
};

}  // namespace velmo::grid
