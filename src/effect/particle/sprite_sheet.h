#pragma once

#include <cstdint>

#include "effect/particle/billboard.h"
#include "effect/track/easing.h"

/// What a sheet shows once its duration is over.
enum class SheetMode { FirstFrame = 0, Loop = 1, HoldLastFrame = 2 };

/// Frames in a grid, row by row.
struct SSpriteSheet {
  SheetMode mode = SheetMode::HoldLastFrame;
  double duration = 1;
  float cellW = 0.25f, cellH = 0.25f;  ///< As parts of the sheet.
  uint32_t columns = 4;
  uint32_t count = 16;
  uint32_t first = 0;
  Ease ease = EaseLinear;
};

/// The cell that is shown at a time, in parts of the sheet.
UvRect SpriteSheetFrame(const SSpriteSheet& sheet, double time);

/// A particle that plays the sheet which lies within its `uv`.
class CBBSprite : public CBillboard {
 public:
  using CBillboard::CBillboard;

  bool Update(double dt) override;

  SSpriteSheet sheet;
};
