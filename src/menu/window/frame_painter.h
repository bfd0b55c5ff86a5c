#pragma once

#include <cstdint>

#include "menu/frame/metrics.h"
#include "menu/window/menu_window.h"
#include "platform/math/rect.h"

/// Draws what surrounds a menu window's rows. The art is made for rows of 24 pixels and grows with them, although the
/// window's layout keeps the unscaled borders.
class MenuFramePainter {
 public:
  explicit MenuFramePainter(const CMenuWindow& window);

  bool IsUnscaled() const { return scale_ == 1; }

  /// Leaves the textures wrapping, which tiles the edges too.
  void DrawBackground() const;
  void DrawFrame() const;

  /// Answers where they lie.
  CMenuWindow::ScrollParts DrawScrollParts() const;

 private:
  int32_t Scaled(int32_t length) const;
  math::Size Scaled(math::Size size) const { return {Scaled(size.width), Scaled(size.height)}; }
  math::Rect OuterRect() const;

  void DrawCorners(const D3DTexture& image) const;
  void DrawSideEdges(const D3DTexture& image) const;
  void DrawTopAndBottomEdges(const D3DTexture& image) const;
  math::Rect DrawThumb(const D3DTexture& image, math::Size quarter) const;
  math::Rect DrawArrow(const D3DTexture& image, const math::Rect& source, math::Point offset, math::Point shift) const;

  const CMenuWindow& window_;
  const MenuFrameMetrics& metrics_ = GetMenuWindowMetrics();
  const MenuBorders source_;  ///< In texels.
  const float scale_;
  const MenuBorders shown_;  ///< In pixels.
  const math::Rect list_;
};
