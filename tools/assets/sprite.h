#pragma once

#include <string_view>

#include "platform/data/bytes.h"

namespace assets {

/// The ".spr" file for a sprite written as JSON. See docs/formats/sprite.md.
platform::Bytes convert_sprite(std::string_view source);

}  // namespace assets
