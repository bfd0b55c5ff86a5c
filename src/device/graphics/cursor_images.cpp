#include "device/graphics/cursor_images.h"

using platform::Result;

Result CreateCursorSurface(math::Size size, gfx::Format format) {
  HardwareCursorPlane = MakeRef<D3DPlane>();
  return HardwareCursorPlane->CreateSurface(size, format, Pool::Default);
}

Result DrawSoftwareCursor(int32_t x, int32_t y) {
  if (!SoftwareCursorTexture) return Result::Fail;
  return SoftwareCursorTexture->Draw(math::Rect::at({x, y}, SoftwareCursorTexture->ImageSize()));
}
