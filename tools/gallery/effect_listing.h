#pragma once

#include "formats/json.h"
#include "platform/gfx/effect/description.h"

namespace gallery {

/// What the effect holds, with D3DX's names of types, classes and states and the initial values as numbers.
formats::Json effect_listing(const gfx::effect::Description& effect);

}  // namespace gallery
