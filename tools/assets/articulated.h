#pragma once

#include <string_view>

#include "platform/data/bytes.h"

namespace assets {

// An articulated model described in JSON becomes the three files of the animation editor's project: the project, its
// cell map and its animation pack. See docs/formats/articulated.md.
platform::Bytes convert_articulated_project(std::string_view source);
platform::Bytes convert_articulated_cell_map(std::string_view source);
platform::Bytes convert_articulated_pack(std::string_view source);

}  // namespace assets
