/*
 * Loads the five numbered images of a window frame and works out how thick its edges and corners
 * are, from the metrics where they give a size and otherwise from the images.
 */
#include "menu/frame/window_frames.h"

#include <fmt/printf.h>

#include <string>

#include "base/files/file_access.h"
#include "platform/files/game_path.h"

namespace {

Ref<D3DTexture> LoadNumberedImage(std::string_view path, int number) {
  const std::string_view stem = platform::without_extension(path);
  // The number goes before the extension: "frame.png" and 2 give "frame2.png".
  const std::string file = std::string(stem) + fmt::sprintf("%d%s", number, path.substr(stem.size()));
  if (!FindFile(file)) return nullptr;
  return D3D_LoadTexture(file);
}

/// One extent of a part: 0 without its image, else the wanted one, else half of the image.
int32_t Extent(const Ref<D3DTexture>& image, int32_t math::Size::*axis, int32_t wanted) {
  if (!image) return 0;
  return wanted != 0 ? wanted : image->ImageSize().*axis / 2;
}

}  // namespace

MenuWindowFrames MenuWindowFrames::Load(std::string_view path) {
  return {LoadNumberedImage(path, 0), LoadNumberedImage(path, 1), LoadNumberedImage(path, 2),
          LoadNumberedImage(path, 3), LoadNumberedImage(path, 4)};
}

MenuBorders MenuWindowFrames::Borders(const MenuFrameMetrics& metrics) const {
  using math::Size;
  const Size edge{Extent(side_edges, &Size::width, metrics.borderWidth),
                  Extent(top_and_bottom_edges, &Size::height, metrics.borderHeight)};
  // Without a size in the metrics, a corner takes that of the edge, so that the two meet. If the
  // edge has no image either, its 0 makes `Extent` use half the corner image: 12 for one of 24.
  const Size corner{Extent(corners, &Size::width, metrics.borderWidth != 0 ? metrics.borderWidth : edge.width),
                    Extent(corners, &Size::height, metrics.borderHeight != 0 ? metrics.borderHeight : edge.height)};
  return {edge, corner};
}

// Replaces the whole set, so a part whose image is missing becomes null and does not keep its
// earlier image.
void LoadMenuWindowFrames(std::string_view path) { MenuWindowDefaultFrames = MenuWindowFrames::Load(path); }
