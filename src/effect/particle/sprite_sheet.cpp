/*
 * Picks a cell of a grid from the particle's time, and narrows its part of the texture to that
 * cell. The base update runs first, so a `uv` that moves by its track carries the whole sheet
 * along.
 */
#include "effect/particle/sprite_sheet.h"

#include <algorithm>
#include <cmath>

#include "platform/math/convert.h"

namespace {

uint32_t FrameAt(const SSpriteSheet& sheet, double time) {
  // Raised to 1 first, or a count of 0 would wrap around.
  const uint32_t last = std::max(sheet.count, 1u) - 1;
  const double progress = sheet.ease(time / sheet.duration);
  // With 16 frames, a progress of 0.95 gives 16.15 and is held at 15, so the last frame is reached
  // before the end.
  if (progress <= 1) return std::min(last, math::saturate<uint32_t>((sheet.count + 1.0) * progress));
  switch (sheet.mode) {
    case SheetMode::Loop: return math::saturate<uint32_t>((progress - std::trunc(progress)) * (sheet.count - 0.5));
    case SheetMode::HoldLastFrame: return last;
    default: return 0;
  }
}

}  // namespace

UvRect SpriteSheetFrame(const SSpriteSheet& sheet, double time) {
  const uint32_t cell = sheet.first + FrameAt(sheet, time);
  const uint32_t columns = std::max(sheet.columns, 1u);
  // In 4 columns, cell 6 is column 2 of row 1.
  const float left = static_cast<float>(cell % columns) * sheet.cellW;
  const float top = static_cast<float>(cell / columns) * sheet.cellH;
  return {left, top, left + sheet.cellW, top + sheet.cellH};
}

bool CBBSprite::Update(double dt) {
  // Last frame's cell is still in `cur.uv`, and would be narrowed again if no track wrote it.
  cur.uv = init.uv;
  if (!CBillboard::Update(dt)) return false;
  const UvRect cell = SpriteSheetFrame(sheet, time);
  const auto [left, top, right, bottom] = cur.uv;
  const float width = right - left, height = bottom - top;
  cur.uv = {left + cell.x * width, top + cell.y * height, left + cell.z * width, top + cell.w * height};
  return true;
}
