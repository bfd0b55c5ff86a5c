#pragma once

#include <string_view>

#include "platform/data/bytes.h"

namespace assets {

/// The project file of an articulated model written as JSON. See docs/formats/articulated.md.
platform::Bytes convert_articulated(std::string_view source);

}  // namespace assets
