#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/staging/marks/mark.h"
#include "vlib/text/basic_string.h"

namespace velmo::battle::unit {
class puppet_t;
}

/// The light and sound of a blow that lands: a burst in one of eight hit styles at a random point of every target's
/// body, and one sound. A hit may take its style and sound from the motion that the attacker's figure plays.
namespace velmo::battle {

struct hit_t {
  static constexpr int32_t style_of_motion = -1;
  static constexpr int32_t no_ring = -1;

  int32_t style = 0;       ///< 1 to 8, or `style_of_motion`; any other shows nothing.
  int32_t ring = no_ring;  ///< The element colour of rings at each hit point.
  float scale = 1;
  basic_string_t sound;  ///< Empty for none; "*" the sound of the attacker's motion.
  float volume = 0;      ///< 0 or less is silent.
};

/// The targets that still live at the call.
void play_hit_effect_on_units(const hit_t& hit, unit::unit_t& attacker,
                              const std::vector<std::weak_ptr<unit::unit_t>>& targets);

/// `attacker` may be null, and its figure may lack the settings of a hit; then a hit that defers to them shows and
/// plays nothing. Without marks there is no sound.
void play_hit_effect(const hit_t& hit, marker_t& marker, unit::puppet_t* attacker);

}  // namespace velmo::battle
