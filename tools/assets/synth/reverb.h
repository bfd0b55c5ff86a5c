#pragma once

#include <span>

#include "assets/synth/signal.h"

namespace assets::synth {

/// Puts one or two channels into a room whose echo dies away in `seconds`, and lengthens them by that time.
/// `amount` is the echo's share: 0.1 is a small hall, 0.4 a cave.
void add_reverb(std::span<Signal> channels, double amount, double seconds);

}  // namespace assets::synth
