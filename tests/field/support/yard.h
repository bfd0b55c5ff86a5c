#pragma once

#include <cstdint>

#include "base/support/game_folder.h"

/// A small world for the effect test, written into an installation:
/// - the field "yard": a lawn 60 units wide with a stone pillar at (6, 0, 4), and its walk mesh "yardwayB", the lawn
///   round the pillar's foot;
/// - the sprite "walker", 4 units tall: "RUN_1" shows its blue front, "RUN_3" its dark back with a brown pack, each of
///   two frames a fifth of a second long, and "DAMAGE_1" flashes red for 0.6 s.
void WriteYard(const GameFolder& folder);

namespace yard {

inline constexpr uint32_t lawn = 0xFF4C8C3C;
inline constexpr uint32_t stone = 0xFFA0A0A8;
inline constexpr uint32_t front = 0xFF3060D0;
inline constexpr uint32_t back = 0xFF203880;

}  // namespace yard
