#pragma once

#include <cstdint>
#include <optional>

#include "device/graphics/resources/texture.h"
#include "field/render/field_map.h"
#include "platform/math/rect.h"

struct SFieldEnv;

/// Draws one frame of the field into the target (null: the back buffer): the reflection and under-water images when
/// the maps need them, the background and the main image, and the glare over it. With an environment the offscreen
/// images are first brought in line with it; without a map the first of `FieldMapList` is drawn.
void DrawFieldMap(const D3DTexture* target, const SFieldEnv* env, const std::optional<math::Rect>& rect,
                  CFieldMap* map);

/// What the frame is cleared to: the environment's background colour, else the fog's colour while fog is on, else
/// black.
uint32_t FieldClearColour(const SFieldEnv* env);

/// The turn from the vertical to the water's normal; none without a water surface.
math::Matrix WaterTilt(float times);
