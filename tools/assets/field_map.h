#pragma once

#include <string_view>

#include "platform/data/bytes.h"

namespace assets {

// A battle map of terraces on a grid of square cells, described in JSON: see docs/sample.md.

/// The model that is drawn: grass and sand on top, stone walls between the terraces, the water, lamps.
platform::Bytes convert_map_model(std::string_view source);

/// The walk mesh: every top and every terrace wall, which share their vertices, inside one closed outline.
platform::Bytes convert_map_walk(std::string_view source);

}  // namespace assets
