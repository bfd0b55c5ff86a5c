#pragma once

#include <algorithm>
#include <cstdint>

#include "device/graphics/resources/texture.h"
#include "device/graphics/state/quality.h"
#include "platform/gfx/scoped.h"

/// Until the scope ends, textures are loaded at their size halved this many times.
class [[nodiscard]] ScopedTextureReduction : gfx::Scoped<int32_t> {
 public:
  explicit ScopedTextureReduction(int32_t halvings) : Scoped(TextureSizeDivisor, std::max(IntPow2(halvings), 1)) {}
};
