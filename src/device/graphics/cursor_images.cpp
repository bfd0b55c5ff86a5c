/*
 * Creates the plane for the cursor that the system shows and draws the texture of the one that the
 * game draws, each through its own shared reference.
 */
#include "device/graphics/cursor_images.h"

#include "platform/math/rect.h"

using platform::Result;

Result CreateCursorSurface(math::Size size, gfx::Format format) {
  HardwareCursorPlane = MakeRef<D3DPlane>();
  HardwareCursorPlane->SetName("HW Cursor");
  return HardwareCursorPlane->CreateSurface(size, format, Pool::Default);
}

Result DrawSoftwareCursor(int32_t x, int32_t y) {
  if (!SoftwareCursorTexture) return Result::Fail;
  return SoftwareCursorTexture->Draw(math::Rect::at({x, y}, SoftwareCursorTexture->ImageSize()));
}
