#pragma once

#include <string_view>

#include "effect/list/slot.h"
#include "effect/model/grid_model.h"
#include "platform/math/matrix.h"

/// Turns every triangle of a model into a shard that tumbles away from the model's middle, by about `speed` units in
/// its first second. `placement` takes the model into the world, and `texture_matrix` maps its texture coordinates as
/// points of the plane z = 0.
void ShatterMesh(const C3DModel& model, std::string_view texture, Slot slot, const math::Matrix& placement,
                 const math::Matrix& texture_matrix, double lifetime, float speed);
