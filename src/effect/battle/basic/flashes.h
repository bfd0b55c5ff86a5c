#pragma once

#include <cstdint>

#include "platform/math/vector.h"

// The light of a blow that lands. All of it glows in front of the scene, `delay` seconds from now.

/// Two stars and a core, which turn into `end_color`. The alpha of `color` plays no part.
void SpawnFlash(math::Vector3 position, uint32_t color, uint32_t end_color, float size, double lifetime, double delay);

/// The short orange flash that most hits use.
void SpawnFireFlash(math::Vector3 position, float size, double delay);

void SpawnHitGlow(math::Vector3 position, uint32_t color, float size, double delay);

/// A cut across the screen at `angle` in `color`, over a glow in `glow_color`. `scale` stretches it.
void SpawnHitFlash(math::Vector3 position, uint32_t color, uint32_t glow_color, float size, float angle, float scale,
                   double delay);

void SpawnDoubleRing(math::Vector3 position, uint32_t color, float size, double delay);

/// Two flashes, and `count` rings of each of two kinds.
void SpawnRingBurst(math::Vector3 position, uint32_t color, float size, int count, float flash_scale, double delay);

/// Flashes and streaks in the colours of fire.
void SpawnHitSpray(math::Vector3 position, float size);

/// A four-pointed star that gleams for a second, with a chime.
void SpawnStarGleam(math::Vector3 position, uint32_t color, float size);
