/*
 * Lays a half-second ring on the ground every 0.1 s, each starting at the angle reached by then,
 * so overlapping rings read as one turning circle.
 */
#include "effect/battle/basic/magic_square.h"

#include "effect/kit/kit.h"

namespace efEffect {

bool CMagicSquare::Update(double dt) {
  if (ending_ && time >= duration_) return false;
  for (Tick tick : Every(0.1, dt)) {
    Flat("s_ring0", Slot::Additive, 0.5)
        .at(position_ + Up(0.3f))
        .size(size_)
        .color(color_)
        .rotation(static_cast<float>(time * spin_))
        .turn_by(0.2f * spin_)
        .fade(0.1f, 0.7f);
  }
  return true;
}

}  // namespace efEffect
