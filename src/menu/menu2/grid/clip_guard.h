#pragma once

#include <array>

#include "base/screen/screen.h"
#include "device/graphics/application.h"
#include "platform/gfx/render_states.h"
#include "platform/gfx/scoped.h"
#include "platform/math/rect.h"

namespace menu2 {

/// The clips that a cell may draw under, in back-buffer pixels: 0 the area itself, 1 the band of its rows across the
/// screen, 2 the band of its columns down the screen, 3 the whole screen.
struct SClipRectSet {
  static math::Rect Screen() { return {0, 0, ScreenWidth, ScreenHeight}; }

  /// The area, cut to the screen, and the bands through it.
  static SClipRectSet Of(const math::Rect& area) {
    const math::Rect screen = Screen();
    const math::Rect cut = math::intersection(area, screen);
    return {{cut,
             {screen.left, cut.top, screen.right, cut.bottom},
             {cut.left, screen.top, cut.right, screen.bottom},
             screen}};
  }

  std::array<math::Rect, 4> rects{Screen(), Screen(), Screen(), Screen()};

  bool operator==(const SClipRectSet&) const = default;
};

/// Confines the drawing of cells to an area of the menu, and puts the scissor and the viewport back when it ends.
class [[nodiscard]] CClipGuard {
 public:
  explicit CClipGuard(const SClipRectSet& clips) { Rearm(clips); }

  /// For a cell that draws elsewhere, as in one of the bands of `Clips()`. The next cell is confined to the area again.
  void SetClip(const math::Rect& rect) { D3D_State().scissor = {.enabled = true, .rect = rect}; }

  const SClipRectSet& Clips() const { return clips_; }
  void ClipToArea() { SetClip(clips_.rects[0]); }

  /// Goes on with another area.
  void Rearm(const SClipRectSet& clips) {
    clips_ = clips;
    ClipToArea();
  }

 private:
  gfx::Scoped<gfx::Viewport> viewport_{D3D_State().viewport};
  gfx::Scoped<gfx::Scissor> scissor_{D3D_State().scissor};
  SClipRectSet clips_;
};

}  // namespace menu2
