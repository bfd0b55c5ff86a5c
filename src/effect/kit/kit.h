#pragma once

// The vocabulary in which effects are written; docs/effects.md introduces it. For the .cpp file of an effect.

#include "effect/kit/chance.h"
#include "effect/kit/emitter.h"
#include "effect/kit/models.h"
#include "effect/kit/particles.h"
#include "effect/kit/sounds.h"
#include "effect/resources/textures.h"
#include "effect/track/channels.h"
#include "effect/track/paths.h"
#include "platform/image/argb.h"
#include "platform/math/angle.h"
#include "platform/math/convert.h"
#include "platform/math/vector.h"

namespace efEffect {

using argb::with_alpha;
using math::half_pi;
using math::pi;
using math::two_pi;
using math::Vector2;
using math::Vector3;

}  // namespace efEffect
