#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/object/ref.h"
#include "device/sound/sound.h"
#include "platform/mesh/animation/animation_set.h"

/// Something that happens at one moment of a model's animation.
struct AnimationEvent {
  /// The kind whose value is the number of a sound. Other kinds mean what the event callback makes of them.
  static constexpr uint32_t sound_kind = 0;

  uint32_t tick = 0;
  uint32_t kind = sound_kind;
  uint32_t value = 0;
  Ref<DSSound> sound;  ///< Null for other kinds, and when it could not be loaded.
};

struct AnimationEventTable {
  mesh::Playback playback = mesh::Playback::Loop;
  std::vector<AnimationEvent> events;
};

/// By the exact name of the animation set.
using AnimationEventTables = std::map<std::string, AnimationEventTable>;
