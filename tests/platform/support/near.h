/*
 * Compares two points by the straight distance between them and, on failure, prints both.
 */
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/math/vector.h"

/// Compares points with a tolerance: `EXPECT_TRUE(Near(position, {1, 0, 0}));`
inline testing::AssertionResult Near(math::Vector3 actual, math::Vector3 expected, float tolerance = 1e-4f) {
  // A NaN in either point makes this comparison false, so it counts as a mismatch.
  if (length(actual - expected) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << fmt::format("({}, {}, {}) is not ({}, {}, {})", actual.x, actual.y, actual.z,
                                                    expected.x, expected.y, expected.z);
}
