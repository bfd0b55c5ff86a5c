#pragma once

#include <string_view>

#include "platform/data/bytes.h"

namespace assets {

/// A sound effect's layers, as a mono WAVE file.
platform::Bytes convert_sound(std::string_view source);

// A tune, as the two stereo WAVE files that the music player joins without a seam.
platform::Bytes convert_tune_intro(std::string_view source);
platform::Bytes convert_tune_loop(std::string_view source);

}  // namespace assets
