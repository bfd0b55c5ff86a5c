#pragma once

#include <optional>

#include "platform/math/rect.h"

/// The size that the launcher showed as selected. It differs from the stored one where the desktop lacks that.
inline std::optional<math::Size> LauncherScreenSize;

math::Size StoredScreenSize();

/// Sets the formats of the back buffer and the depth buffer and the vertical sync of the device's parameters from the
/// settings, for the mode that they hold: a window has the desktop's colours.
void ProbeDisplayFormats();

/// Turns the stored screen size, mode, colour depth and vertical sync into the screen's metrics and the parameters of
/// the device. A size that no device could have gives way to the default.
void LoadDisplaySettings();
