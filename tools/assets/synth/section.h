#pragma once

#include <array>

#include "assets/synth/instruments.h"
#include "assets/synth/signal.h"

namespace assets::synth {

using Stereo = std::array<Signal, 2>;

/// What a tune's intro and loop share.
struct Band {
  Instruments instruments;
  double beat_seconds;
  int steps_per_beat;
  double reverb;
};

/// An intro, or one pass of a loop.
struct Section {
  Stereo sound;       ///< With all that rings on behind the end.
  size_t length = 0;  ///< Where the next section begins.
};

/// Plays a list of parts together. Shorter parts repeat to the end of the longest.
Section render_section(const nlohmann::json& parts, const Band& band);

}  // namespace assets::synth
