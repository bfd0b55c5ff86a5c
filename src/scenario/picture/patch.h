#pragma once

#include <string_view>

#include "platform/math/rect.h"

/// Writes a picture of the picture folder into a layer's texture, with its top left corner at a texel. Layers that
/// share the texture change with it.
void PatchLayer(std::string_view layer_name, std::string_view picture, math::Point origin);
