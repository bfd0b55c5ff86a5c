#pragma once

#include <string_view>
#include <vector>

namespace assets::synth {

struct PatternNote {
  int step = 0;
  int steps = 1;
  double pitch = 0;
  double gain = 1;
};

struct Pattern {
  std::vector<PatternNote> notes;
  int steps = 0;
};

/// Reads notes such as "C4 - E4+G4! . | x x? x x", one word to a step. All bars must be equally long.
Pattern read_pattern(std::string_view text);

}  // namespace assets::synth
