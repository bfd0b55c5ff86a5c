#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "effect/kit/models.h"
#include "effect/kit/particles.h"
#include "effect/list/slot.h"
#include "platform/math/vector.h"

// Rings that spread from a point to `size` and fade. Each hands back its builder: `SpawnRing(...).delay(0.08);`

// Facing the camera, in front of everything. The quick one is wide almost at once.
efEffect::Particle SpawnRing(uint32_t color, Slot slot, double lifetime, std::string_view texture,
                             math::Vector3 position, float size);
efEffect::Particle SpawnRingQuick(uint32_t color, Slot slot, double lifetime, std::string_view texture,
                                  math::Vector3 position, float size);

/// A quick one on the ground.
efEffect::Particle SpawnGroundRing(uint32_t color, Slot slot, double lifetime, std::string_view texture,
                                   math::Vector3 position, float size);

/// Glowing, and facing along `axis`. Without one it lies on the ground.
efEffect::Particle SpawnPlaneRing(uint32_t color, std::optional<math::Vector3> axis, double lifetime,
                                  std::string_view texture, math::Vector3 position, float size);

// On the ground, growing at an even pace. Only the second is hidden by what stands before it.
efEffect::Particle SpawnFloorRing(math::Vector3 position, float start_size, float end_size, uint32_t color, Slot slot,
                                  double lifetime);
efEffect::Particle SpawnFloorRingZ(math::Vector3 position, float start_size, float end_size, uint32_t color, Slot slot,
                                   double lifetime);

// A broad band of rays. The first faces the camera, in front of everything; the second lies on the ground.
efEffect::Model SpawnShockwave(math::Vector3 position, uint32_t inner_color, float size, uint32_t outer_color,
                               float texture_height, double lifetime);
efEffect::Model SpawnShockwave2(math::Vector3 position, uint32_t inner_color, double lifetime, float size,
                                uint32_t outer_color, float texture_height);
