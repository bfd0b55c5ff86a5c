/*
 * Hands the batcher a copy of the particle when its interval has ticked, once the base update has
 * found it alive.
 */
#include "effect/particle/after_image.h"

#include <memory>
#include <utility>

#include "effect/particle/batcher.h"
#include "effect/track/ticks.h"

bool CBBAfter::Update(double dt) {
  if (!CBillboard::Update(dt)) return false;
  if (CountIntervalTicks(afterInterval, time, dt) != 0) EmitAfterImage();
  return true;
}

void CBBAfter::EmitAfterImage() const {
  // Copied as a plain CBillboard, so the copy leaves no copies itself.
  auto copy = std::make_unique<CBillboard>(*this);
  copy->time = 0;
  copy->lifetime = afterLifetime;
  copy->posTrack = {};
  AddBillboard(std::move(copy));
}
