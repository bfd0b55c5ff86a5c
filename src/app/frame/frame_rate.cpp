/*
 * Measures the frame rate and draws it, with the screen mode, over a shadow. CountFrame fixes a
 * new rate when more than a second has passed, and DrawFrameRate shows that until the next. The
 * font is made at the first drawing and kept until it is released.
 */
#include "app/frame/frame_rate.h"

#include <fmt/printf.h>

#include <utility>

#include "base/screen/screen.h"
#include "device/font/font.h"
#include "device/graphics/application.h"
#include "device/graphics/format_names.h"

namespace {

constexpr double measuring_time = 1.0;
constexpr int font_height = 13;
constexpr int shadow_offset = 2;
constexpr uint32_t text_colour = 0xFF00FF00;

double start = 0;
int frames = 0;
double rate = 0;
Ref<D3DFont> font;

std::string FrameRateText() {
  const DisplayMode mode = D3DApp->CurrentMode();
  const PresentParameters& parameters = D3DApp->Parameters();
  return fmt::sprintf("FPS=%.02f\r\n%dx%d(%s:%dHz)\r\n%s(%s)", rate, ScreenWidth, ScreenHeight,
                      parameters.windowed ? "Win" : "Full", mode.refresh_rate, GetFormatName(mode.format),
                      GetFormatName(parameters.depth_format));
}

}  // namespace

void CountFrame(double now) {
  if (start == 0) start = now;
  if (now - start > measuring_time) {
    // 60 frames in 1.25 s give 48. The present frame is counted below, towards the next period.
    rate = std::exchange(frames, 0) / (now - start);
    start = now;
  }
  ++frames;
}

void DrawFrameRate() {
  if (!font) {
    // A screen twice as wide as the virtual one gives 26. The height is fixed with the font, so
    // another width shows only after a release.
    const int height = ScreenWidth * font_height / VirtualScreenWidth;
    font = D3D_CreateFont(InitLogFont(FontFamily::Arial, {.height = height, .antialiased = false})).font;
  }
  D3D_State().blend = {.enabled = true, .color = gfx::alpha_blending};
  const std::string text = FrameRateText();
  font->colour = argb::black;
  font->DrawText(VirtualScreenRect.left + shadow_offset, VirtualScreenRect.top + shadow_offset, text);
  font->colour = text_colour;
  font->DrawText(VirtualScreenRect.left, VirtualScreenRect.top, text);
}

void ReleaseFrameRateFont() { font = nullptr; }
