#pragma once

#include "platform/gfx/lighting.h"
#include "platform/math/matrix.h"

/// What transforms and lights are until their owner sets them.
namespace velmo::graphic {

inline constexpr math::Matrix identity_matrix{};

/// All zero, unlike the device's default light.
inline constexpr gfx::Light shared_empty_light{};

}  // namespace velmo::graphic
