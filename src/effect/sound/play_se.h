#pragma once

#include <string_view>

#include "platform/result.h"

/// Plays a file of the sound folder at `percent` of the effect level, scaled by `currentEffectVolume`.
/// A delay is counted in the effect list, so it stands still with the effects and `ClearAllEffects` cancels it.
/// Answers `Result::False` when nothing is played now: the sound is delayed, silenced or has only just been started.
platform::Result PlaySe(std::string_view name, int percent = 100, double delay = 0);
