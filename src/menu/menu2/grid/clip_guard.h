#pragma once

#include "device/graphics/application.h"
#include "platform/gfx/render_states.h"
#include "platform/gfx/scoped.h"
#include "platform/math/rect.h"

namespace menu2 {

/// Confines the drawing of cells to an area of the menu, and puts the scissor and the viewport back when it ends.
class [[nodiscard]] CClipGuard {
 public:
  explicit CClipGuard(const math::Rect& area) { Rearm(area); }

  /// For a cell that draws elsewhere. The next cell is confined to the area again.
  void SetClip(const math::Rect& rect) { D3D_State().scissor = {.enabled = true, .rect = rect}; }

  const math::Rect& Area() const { return area_; }
  void ClipToArea() { SetClip(area_); }

  /// Goes on with another area.
  void Rearm(const math::Rect& area) {
    area_ = area;
    ClipToArea();
  }

 private:
  gfx::Scoped<gfx::Viewport> viewport_{D3D_State().viewport};
  gfx::Scoped<gfx::Scissor> scissor_{D3D_State().scissor};
  math::Rect area_;
};

}  // namespace menu2
