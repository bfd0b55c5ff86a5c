#pragma once

#include <string_view>

#include "platform/data/bytes.h"

namespace assets {

/// An SVG drawing as a PNG file, of the width and height that the drawing states.
platform::Bytes convert_picture(std::string_view source);

}  // namespace assets
