#pragma once

#include <array>
#include <cstdint>

#include "formats/media_writer.h"

constexpr std::array<uint32_t, 3> test_movie_colours{0xFFC03020, 0xFF20A040, 0xFF2050C0};
constexpr std::array<double, 3> test_movie_tones{400, 600, 800};

/// Three scenes of 0.4 s in 4:3, each with its own background colour and tone. A white ball crosses the middle.
formats::Movie TestMovie();
