#pragma once

#include <cstdint>

#include "base/object/hook.h"
#include "effect/list/effect.h"

/// The type of the effects that are being drawn.
inline int currentDrawType = logic_effect_type;

inline uint32_t globalDrawMask = every_effect_mask;

/// Draws the effects of one type with that type's own states, on top of the blend that the scene has set.
/// Types 1 and 4 are drawn twice; types 2 and 5 are followed by type 3. The world matrix is put back afterwards.
void DrawEffectPass(int type, uint32_t draw_mask = every_effect_mask);

/// For a scene that sets up a pass itself: `DrawEffect` on the first `count` slots of `EffectList()`.
void DrawEffectRange(int count);

/// Draws an effect if it has started and belongs to the current pass and mask.
void DrawEffect(CEffect& effect);

// A pass refreshes the camera of the billboards before it draws, and marks it stale afterwards.
inline Hook<void()> UpdateBillboardCameraHook;
inline Hook<void()> ExpireBillboardCameraHook;

/// Gives the device the lights that effects own.
inline Hook<void()> ApplyEffectLightsHook;
