#pragma once

#include <cstdint>

#include "platform/math/vector.h"

class CXFileExtend;
struct SFieldEnv;

/// What one load of a field model hands to the preparation of each of its materials, and what they gather for it.
struct SFieldLoadContext {
  const CXFileExtend* extension = nullptr;  ///< Matched against the materials; none gives every one the defaults.
  const SFieldEnv* environment = nullptr;   ///< Carried with the load.
  /// Flags of the model's materials that need passes of their own.
  uint32_t materialFlags = 0;
  // The water and reflecting subsets: sums of the x and z of their centres, the lowest bottom of their boxes, the most
  // upward vertex normal among their vertices, and how many there are.
  float waterSumX = 0;
  float waterSumZ = 0;
  float waterHeight = 0;
  math::Vector3 waterNormal;
  int32_t waterCount = 0;
};
