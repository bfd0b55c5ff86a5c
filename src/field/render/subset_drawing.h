#pragma once

#include <cstdint>

#include "device/mesh/container.h"
#include "field/model/model.h"

// What the draw hooks of field materials share.

/// `zWrite`: only depth is written, the colour stays.
inline constexpr int32_t depth_only_write = 2;
// `cullMode`: two draws, one for each side, in this order.
inline constexpr int32_t cull_back_then_front = 12;
inline constexpr int32_t cull_front_then_back = 13;

/// The part's faces with the device's state as it is.
void DrawSubsetMesh(const D3DMesh& container, const SModelSubset& subset);
