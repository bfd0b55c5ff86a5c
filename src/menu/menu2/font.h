#pragma once

#include <cstdint>

#include "base/object/ref.h"
#include "device/font/font.h"
#include "device/font/font_desc.h"

namespace menu2 {

/// An antialiased font of normal weight; empty on failure. The last two arguments are those of `SFontDesc`.
Ref<D3DFont> MakeFont(int32_t height, FontFamily style, float vertical_offset = 0, uint32_t flags = 0);

}  // namespace menu2
