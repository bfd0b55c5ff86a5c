#pragma once

#include "platform/gfx/lighting.h"
#include "platform/math/vector.h"

/// The one normal with which a flat sprite at `position` is lit. It points between the eye and the lights, leaning to
/// the brightest, so that the sprite never turns dark because of the way it faces.
math::Vector3 SpriteNormal(math::Vector3 position, math::Vector3 eye, const gfx::Lights& lights);
