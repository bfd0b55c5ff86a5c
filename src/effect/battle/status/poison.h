#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "effect/list/slot.h"
#include "effect/resources/textures.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A cloud that settles on a unit for 1.2 s: puffs of smoke that sink from a shell 5 `scale` × `height_scale` above the
/// point onto it. `scale` is its width, `height_scale` squashes it.
class CSettlingCloud : public CEmitter {
 protected:
  CSettlingCloud(float scale, float height_scale, math::Vector3 position, uint32_t smoke_color)
      : pos_(position), scale_(scale), heightScale_(height_scale), smokeColor_(smoke_color) {}

  static constexpr double lifetime = 1.2;

  void EmitSmoke() const;

  math::Vector3 pos_;
  float scale_;
  float heightScale_;

 private:
  EffectTextureList textures_{"smoke_00"};
  uint32_t smokeColor_;
};

/// Poison: smoke for 0.6 s, and then bubbles that rise out of the unit.
class CBatPoison final : public CSettlingCloud {
 public:
  CBatPoison(float scale, float height_scale, math::Vector3 position, uint32_t smoke_color, uint32_t bubble_color,
             Slot bubble_slot)
      : CSettlingCloud(scale, height_scale, position, smoke_color),
        bubbleColor_(bubble_color),
        bubbleSlot_(bubble_slot) {}

  bool Update(double dt) override;

 private:
  void EmitBubble() const;

  uint32_t bubbleColor_;
  Slot bubbleSlot_;
};

/// An item that fails: grey smoke, twice as thick, for the whole time. It plays its sounds at once.
class CBatFailItem final : public CSettlingCloud {
 public:
  CBatFailItem(float scale, float height_scale, math::Vector3 position);

  bool Update(double dt) override;
};

}  // namespace efEffect

// A poison cloud of size `size` on a unit, with its sounds.
void SpawnPoisonGreen(math::Vector3 position, float size);
void SpawnPoisonPink(math::Vector3 position, float size);

/// The green cloud, larger, with a sparkle and a ring of smoke.
void SpawnPoisonCloud(math::Vector3 position, float size);

/// The same, struck by three green flashes over the unit's head first.
void SpawnPoisonCloudImpact(math::Vector3 position, float size);

/// `count` bubbles that rise from a disc one after another, amid smoke in the same colour.
void SpawnBubbleCloud(math::Vector3 position, uint32_t color, float size, int count);

/// Sixty green bubbles, with sounds.
void SpawnPoisonBurst(math::Vector3 position, float size);
