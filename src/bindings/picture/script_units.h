#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/screen/screen.h"
#include "platform/math/vector.h"

/// How the picture functions read what scripts pass.
namespace bindings {

/// The visual that a script last made or named.
inline std::string CurrentVisualName;

/// Numbers the sprites that scripts leave unnamed, "sp0000" on, for the whole run: neither a load nor a restart
/// counts anew.
inline uint32_t SpriteSerial = 0;

inline std::string NameOrCurrent(std::string_view name) { return name.empty() ? CurrentVisualName : std::string(name); }

/// From fractions of the virtual screen to pixels, counted from `origin`.
inline math::Vector2 ToPixels(double x, double y, math::Point origin = {}) {
  return {static_cast<float>(x * VirtualScreenWidth * ScreenScale + origin.x),
          static_cast<float>(y * VirtualScreenHeight * ScreenScale + origin.y)};
}

inline math::Vector2 ToWindowPoint(double x, double y) { return ToPixels(x, y, VirtualScreenRect.origin()); }

}  // namespace bindings
