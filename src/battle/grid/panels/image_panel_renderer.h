#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/grid/panels/panel_renderer.h"
#include "device/graphics/resources/file_texture.h"
#include "platform/gfx/vertices.h"

namespace velmo::grid {

/// The picture of a battle image, one on each cell, faint but drawn several times over.
class image_panel_renderer_t final : public panel_renderer_t {
 public:
  struct style_t {
    int32_t image_id = 0;
    uint32_t colour = 0;
    int32_t draw_key = 0;

    auto operator<=>(const style_t&) const = default;
  };

  image_panel_renderer_t(style_t style, forget_t forget);

  void draw(const graphic::view_t& view) override;

  /// The picture of a battle image, by the file name of its record; an empty name when there is none.
  static std::string picture_path(int32_t image_id);

 private:
  void rebuild(const std::vector<grid_i>& cells) override;
  void forget() override { forget_(this); }

  style_t style_;
  forget_t forget_;
  graphic::file_texture_t texture_;
  std::vector<gfx::WorldVertex> vertices_;
};

}  // namespace velmo::grid
