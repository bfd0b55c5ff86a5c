#pragma once

#include <string>
#include <vector>

#include "gallery/exhibit.h"
#include "gallery/stage.h"
#include "platform/image/image.h"

namespace gallery {

struct Showing {
  std::vector<platform::Image> frames;  ///< Spread over its time, and closer together at the start.
  double ended = 0;                     ///< When the effect list became empty.
  std::vector<std::string> faults;
};

/// Plays an exhibit at 60 frames a second, always from the same seed.
Showing show(Stage& stage, const Exhibit& exhibit, int frame_count);

}  // namespace gallery
