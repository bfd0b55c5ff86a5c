#pragma once

#include <cstddef>
#include <cstdint>

namespace gfx {

enum class Primitive : uint8_t { Points = 1, Lines, LineStrip, Triangles, TriangleStrip, TriangleFan };

/// A run of vertices or of indices; not of primitives.
struct Range {
  size_t first = 0;
  size_t count = 0;
};

}  // namespace gfx
