#pragma once

#include <string_view>

#include "platform/data/bytes.h"

namespace assets {

/// A model that JSON describes by frames, shapes, materials and animations, as a ".x" file. See docs/sample.md.
platform::Bytes convert_model(std::string_view source);

}  // namespace assets
