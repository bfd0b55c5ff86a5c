#pragma once

/// Turns the stored screen size, mode, colour depth and vertical sync into the screen's metrics and the parameters of
/// the device. A size that no device could have gives way to the default.
void LoadDisplaySettings();
