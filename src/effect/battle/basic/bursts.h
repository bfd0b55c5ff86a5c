#pragma once

#include <cstdint>
#include <string_view>

#include "effect/kit/particles.h"
#include "effect/list/slot.h"
#include "platform/math/vector.h"

// The pieces of a heavy blow's burst.

/// Rings that follow one another `interval` seconds apart, to `scale` times the size of the blow.
struct Ripple {
  std::string_view texture;
  uint32_t color;
  Slot slot;
  double lifetime;
  double interval;
  float scale;
};

inline constexpr Ripple pink_ripple{"circle_30", 0x64C86496, Slot::Additive, 0.3, 0.05, 1.6f};
inline constexpr Ripple violet_ripple{"circle_11", 0x50644BC8, Slot::Additive, 0.4, 0.05, 2.2f};
inline constexpr Ripple dark_ripple{"circle_02", 0x80808080, Slot::Darkening, 0.4, 0.05, 2.2f};
inline constexpr Ripple white_ripple{"circle_04", 0x50FFFFFF, Slot::Additive, 0.4, 0.08, 2.6f};

void SpawnRipple(const Ripple& ripple, int count, math::Vector3 position, float size);

/// Thirty-two motes that spread within `reach` of the position, in front of everything, over the first 0.2 s.
void SpawnSparkBall(math::Vector3 position, uint32_t color, float reach);

/// A cut across the screen at `rotation`, in front of everything, which thins out as it stretches to `length` in 0.2 s.
efEffect::Particle SpawnCutStroke(math::Vector3 position, uint32_t color, float length, float thickness,
                                  float rotation);

/// Two hit sprites 0.05 s apart, from `delay` on, that open out to `size` in 0.2 s, in front of everything.
void SpawnHitSprites(math::Vector3 position, uint32_t color, float size, double delay);
