#pragma once

#include <cstdint>

#include "platform/image/argb.h"
#include "platform/math/vector.h"

/// What scripts have set for the windows that offer their choices.
struct ChoiceLookSettings {
  static constexpr math::Vector2 centre{0.5f, 0.5f};

  math::Vector2 position = centre;  ///< In parts of the virtual screen. The next window takes it, and puts it back.
  uint32_t frame_colour = argb::white;
};

inline ChoiceLookSettings ChoiceLook;
