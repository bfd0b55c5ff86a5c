#pragma once

#include <functional>
#include <optional>

#include "platform/gfx/format.h"
#include "platform/math/rect.h"

/// The size that the launcher showed as selected. It differs from the stored one where the desktop lacks that.
inline std::optional<math::Size> LauncherScreenSize;

math::Size StoredScreenSize();

/// The depth format that the "DepthFormat" setting names when the adapter `accepts` it, else the best that it does.
/// `Unknown` (0) asks for the best.
gfx::Format ChooseDepthFormat(gfx::Format stored, const std::function<bool(gfx::Format)>& accepts);

/// Sets the formats of the back buffer and the depth buffer and the vertical sync of the device's parameters from the
/// settings and what the adapter accepts, for the mode that they hold: a window has the desktop's colours. A
/// multisampling that the adapter refuses to either buffer is given up.
void ProbeDisplayFormats();

/// Turns the stored screen size, mode, colour depth and vertical sync into the screen's metrics and the parameters of
/// the device. A size that no device could have gives way to the default.
void LoadDisplaySettings();
