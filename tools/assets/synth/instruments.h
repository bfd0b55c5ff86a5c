#pragma once

#include <map>
#include <string>

#include "assets/synth/layer.h"

namespace assets::synth {

using Instruments = std::map<std::string, Layers>;

/// Those that every tune has, about equally loud, and a tune's `own`, which win where the names are the same.
Instruments instruments_with(const nlohmann::json& own);

}  // namespace assets::synth
