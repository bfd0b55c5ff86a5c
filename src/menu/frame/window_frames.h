#pragma once

#include <string_view>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "menu/frame/metrics.h"
#include "platform/math/rect.h"

/// The sizes of a frame's parts, before any scaling.
struct MenuBorders {
  math::Size edge;  ///< The width of the side edges, and the height of the top and bottom ones.
  math::Size corner;

  bool operator==(const MenuBorders&) const = default;
};

/// The images that a menu window is drawn with; see docs/formats/menu_frames.md. An empty one switches its part off.
struct MenuWindowFrames {
  /// "bmp\\menu.png" stands for the files "bmp\\menu0.png" to "bmp\\menu4.png", in the order of the members.
  static MenuWindowFrames Load(std::string_view path);

  MenuBorders Borders(const MenuFrameMetrics& metrics) const;

  Ref<D3DTexture> background;
  Ref<D3DTexture> side_edges;
  Ref<D3DTexture> top_and_bottom_edges;
  Ref<D3DTexture> corners;
  Ref<D3DTexture> scroll_parts;
};

/// What new windows start with, provided that it has a background.
inline MenuWindowFrames MenuWindowDefaultFrames;

/// Replaces the defaults. Windows that are open keep their images.
void LoadMenuWindowFrames(std::string_view path);
