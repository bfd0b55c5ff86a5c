#pragma once

#include <cstdint>

#include "effect/list/effect.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A number or a word that floats over a unit for a moment, in front of the scene. From afar it grows with the
/// distance. The effect ends with its first update, which makes the particles.
class CPopup final : public CEffect {
 public:
  // Kinds 0 to 4 are numbers, in that row of the digit sheet. An unknown kind shows nothing.
  static constexpr int number_kinds = 5;
  static constexpr int miss = 5;
  static constexpr int level_up = 6;

  CPopup(math::Vector3 position, int kind) : CPopup(position, 0, kind, false) {}

  /// The sign is not shown. An emphasised number is larger, and zooms in where another rises.
  CPopup(math::Vector3 position, int number, int kind, bool emphasised);

  bool Update(double dt) override;

 private:
  void ShowNumber(float scale) const;
  void ShowDigit(int digit, math::Vector3 position, float scale) const;
  void ShowLabel(float scale) const;

  math::Vector3 pos_;
  uint32_t value_;
  int kind_;
  bool emphasised_;
};

}  // namespace efEffect

/// Of seconds: a jump to 1, down to 0.5, a smaller hop, and rest there from 0.5 s on.
float EaseHop(double x);

// Up to 1 within the first 30 % and 20 %.
float EaseRamp30(double x);
float EaseSquareRamp20(double x);
