/*
 * Draws the curtain from the shared `Curtain` state: the time left gives how far it is closed, and
 * that gives the width and opacity of the bands. Nothing here counts the time down.
 */
#include "scenario/picture/curtain.h"

#include <algorithm>

#include "base/screen/screen.h"
#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "platform/image/argb.h"
#include "platform/math/convert.h"

namespace {

constexpr double curtain_seconds = 0.5;

/// From 0 while it is open to 1 while it is closed.
float Closure() {
  // Closing with 0.125 seconds left gives 1 - 0.25 = 0.75. A longer time is clamped, so a curtain
  // set to 2 seconds stands still for the first 1.5.
  const double left_to_go = std::clamp(Curtain.time / curtain_seconds, 0.0, 1.0);
  return static_cast<float>(Curtain.closed ? 1 - left_to_go : left_to_go);
}

/// `reach` is how much of each margin is covered, from the outside in.
void FillMargins(float reach, uint32_t colour) {
  const auto picture = math::RectF::from(VirtualScreenRect);
  const auto width = static_cast<float>(ScreenWidth), height = static_cast<float>(ScreenHeight);
  // One pair of margins is filled, the sides before top and bottom. With a margin of 100 and a
  // reach of 0.5, the left band covers 0 to 50.
  if (picture.left > 0) {
    D3D_ColorFill(math::RectF{0, 0, picture.left * reach, height}, colour);
    D3D_ColorFill(math::RectF{width - (width - picture.right) * reach, 0, width, height}, colour);
  } else if (picture.top > 0) {
    D3D_ColorFill(math::RectF{0, 0, width, picture.top * reach}, colour);
    D3D_ColorFill(math::RectF{0, height - (height - picture.bottom) * reach, width, height}, colour);
  }
}

}  // namespace

void SetCurtain(bool closed, double time) {
  if (VirtualScreenRect.left > 0 || VirtualScreenRect.top > 0) Curtain = {closed, time >= 0 ? time : curtain_seconds};
}

void DrawCurtain() {
  if (Curtain.time == 0 && !Curtain.closed) return;
  const float closure = Closure();
  D3D_State().blend.color = gfx::alpha_blending;
  // The bands reach the picture at half closure, with an alpha of 127, and from there only darken
  // to 255.
  FillMargins(std::min(2 * closure, 1.0f), argb::with_alpha(argb::black, math::truncate_unsigned(closure * 255)));
}
