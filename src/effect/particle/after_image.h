#pragma once

#include "effect/particle/billboard.h"

/// A particle that leaves copies of itself behind, at most one a frame. A copy stays in its place, and plays the other
/// tracks again from their start.
class CBBAfter : public CBillboard {
 public:
  using CBillboard::CBillboard;

  bool Update(double dt) override;
  void EmitAfterImage() const;

  double afterInterval = 0;
  double afterLifetime = 0;
};
