#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "scenario/picture/layer.h"

/// Copies the back buffer, or the texture of the layer `source`, into a new layer in the middle of the screen.
/// Without a name it replaces all visuals and is called "BG". Answers `Result::False` when there is no such source.
platform::Result CreateLayer(std::optional<std::string_view> name, std::optional<std::string_view> source, float scale,
                             int32_t priority);

/// Stretches the back buffer over the texture of a layer that `CreateLayer` made.
platform::Result RefreshCaptureLayer(CLayer& layer);

/// Lays the scene as it is now over all that follows, as the layer "FADE", which fades away in `time` seconds.
bool StartCrossFade(double time);

/// A layer that takes a new copy of the screen at regular times.
struct PeriodicCaptureState {
  std::string layer;
  double interval = 0;  ///< Seconds; 0 for no such layer.
  double elapsed = 0;   ///< `UpdateVisuals` adds to it.
};

inline PeriodicCaptureState PeriodicCapture;

/// For the script process, after `DrawVisuals`: takes the copy if it is due.
void RunPeriodicCapture();
