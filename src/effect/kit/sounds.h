#pragma once

#include <initializer_list>
#include <string_view>

#include "effect/sound/play_se.h"

namespace efEffect {

/// At full volume, `delay` seconds of the effects' time from now: `PlaySounds({"ef044", "ef703"}, 0.3);`
inline void PlaySounds(std::initializer_list<std::string_view> names, double delay = 0) {
  constexpr int full_volume = 100;
  for (const std::string_view name : names) PlaySe(name, full_volume, delay);
}

}  // namespace efEffect
