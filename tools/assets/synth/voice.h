#pragma once

#include "assets/synth/layer.h"
#include "assets/synth/signal.h"

namespace assets::synth {

/// What the layers that state no pitch or length of their own take.
struct Note {
  double pitch = 440;
  double length = 0.2;

  auto operator<=>(const Note&) const = default;
};

/// The layers sounding together, to the end of the last release.
Signal render(const Layers& layers, const Note& note = {});

}  // namespace assets::synth
