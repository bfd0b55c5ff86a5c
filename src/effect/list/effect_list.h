#pragma once

#include <cstdint>

#include "effect/list/effect.h"

// The scene that owns the 3D view updates the effect list once a frame, and draws it through effect_pass.h.

constexpr int full_effect_volume = 100;

/// Scenes narrow it around their call of `UpdateAllEffects`.
inline uint32_t globalUpdateMask = every_effect_mask;

/// In percent. New effects take it as their own, and inside an effect's `Update` it is that effect's.
inline int currentEffectVolume = full_effect_volume;

/// Whether the effect that is inside its `Update` has `second_effect_mask`.
inline bool inMask2Update = false;

/// The step of the update in progress; 0 outside it.
inline double frameDt = 0;

/// Effects that are created meanwhile behind the list's end wait for the next frame.
void UpdateAllEffects(double dt);

/// Advances one effect by `frameDt`, and answers whether it goes on. One that does not has left the list.
bool UpdateEffect(CEffect& effect);

/// Ends every effect, forgets their textures and which sounds were just played, and restores the effect volume.
void ClearAllEffects();
