#pragma once

#include <cstdint>

#include "effect/list/effect.h"

/// The type of the effects that are being drawn.
inline int currentDrawType = logic_effect_type;

inline uint32_t globalDrawMask = every_effect_mask;

/// Draws the effects of one type with that type's own states, on top of the blend that the scene has set.
/// Types 1 and 4 are drawn twice; types 2 and 5 are followed by type 3. It refreshes the billboard camera first, and
/// puts the world matrix back afterwards.
void DrawEffectPass(int type, uint32_t draw_mask = every_effect_mask);

/// For a scene that sets up a pass itself: `DrawEffect` on the first `count` slots of `EffectList()`.
void DrawEffectRange(int count);

/// Draws an effect if it has started and belongs to the current pass and mask.
void DrawEffect(CEffect& effect);
