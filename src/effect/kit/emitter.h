#pragma once

#include "effect/list/effect.h"
#include "effect/track/ticks.h"

namespace efEffect {

/// The base of an effect that makes particles, models and sounds as its time passes. What it has made outlives it.
///
///     bool CFountain::Update(double dt) {
///       if (Crossed(0.1, dt)) PlaySe("ef060");
///       for (Tick tick : Every(0.02, dt)) SpawnDrop(position_);
///       return time < duration_;
///     }
class CEmitter : public CEffect {
 protected:
  using CEffect::CEffect;

  /// One tick for each multiple of `interval` that this update has passed. The first update has none.
  Ticks Every(double interval, double dt) const { return {interval, time, dt}; }

  /// True in the one update that reaches a moment after 0.
  bool Crossed(double moment, double dt) const { return time - dt < moment && moment <= time; }
};

}  // namespace efEffect
