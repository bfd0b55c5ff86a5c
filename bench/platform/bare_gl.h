#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/gfx/headless_display.h"
#include "platform/gfx/vertices.h"
#include "platform/image/argb.h"
#include "platform/math/rect.h"

namespace bench {

inline constexpr math::Size screen_size{1024, 576};

/// A triangle strip.
using Quad = std::array<gfx::ScreenVertex, 4>;

/// Shows the square of a texture from (0, 0) to (`extent`, `extent`) on exactly these pixels.
Quad make_quad(const math::Rect& area, float extent = 1, uint32_t color = argb::white);

/// The floor of all drawing benchmarks: textured, alpha-blended quads in OpenGL with nothing around it. It has its own
/// context, and each call leaves the caller's current. Each call waits until its pixels are drawn, so the figure that
/// it is compared with must end in `Device::finish`.
///
///     bench::BareGl bare;
///     return bench::compare([&] { DrawMenu(), device.finish(); }, [&] { bare.draw_full_screen_quad(); });
class BareGl {
 public:
  /// Of its translucent, point-sampled textures.
  static constexpr math::Size texture_size{256, 256};

  explicit BareGl(math::Size size = screen_size);

  /// One upload and one draw for each quad. With `alternate`, two textures take turns.
  void draw_each(std::span<const Quad> quads, bool alternate = false);

  /// One upload and one draw for them all.
  void draw_together(std::span<const Quad> quads);

  void draw_full_screen_quad();

 private:
  math::Size size_;
  std::unique_ptr<gfx::HeadlessDisplay> display_;
  std::array<uint32_t, 2> textures_{};
};

}  // namespace bench
