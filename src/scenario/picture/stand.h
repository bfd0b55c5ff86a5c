#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "scenario/picture/layer.h"

/// Where a character stands. Scripts pass these numbers.
namespace stand_position {
enum : int32_t {
  keep = 1,  ///< Where the character is, or else `centre`. Also the slot of a layer that a script has moved.
  close = 2,
  centre = 3,
  left = 4,
  right = 5,
  far_centre = 6,
  far_left = 7,
  far_right = 8,
  outer_left = 9,
  outer_right = 10,
};
}  // namespace stand_position

/// Shows a picture of the folder "stand", in place of whoever stands at `position`. A picture that is on the scene
/// already moves there instead, along `curve`, and an empty name only clears the position. `fade` is in seconds.
/// Answers the picture's layer, which is named after the file unless `layer_name` is given, or null.
CLayer* ShowStand(std::string_view file, int32_t position, float fade, std::optional<std::string_view> layer_name,
                  int32_t curve);

/// Removes all stand pictures behind a cross-fade.
void ClearStands(float fade);
