#pragma once

#include <cstdint>

#include "base/settings/registry.h"

inline constexpr int32_t max_color_level = 255;

/// The colour of the message window, as it is stored. The hue is 0 to 359, the others 0 to 255.
struct WindowColor {
  int32_t hue = 0;
  int32_t saturation = 0;
  int32_t value = 255;
  int32_t alpha = 200;

  bool operator==(const WindowColor&) const = default;
};
static_assert(sizeof(WindowColor) == 16);

uint32_t HsvToArgb(const WindowColor& color);
WindowColor ArgbToHsv(uint32_t color);

/// The colour in use, in its two forms.
inline WindowColor WndColorHSV;
inline uint32_t WndColor = 0xC8FFFFFF;

/// Sets both from "WndColorHSV", or without that from "WndColor".
void LoadWindowColor();
void SaveWindowColor();

/// Goes back to the default, and deletes what is stored.
void ResetWindowColor();

/// Skips the default colour unless one is stored already.
RegistryWrite WriteWindowColor(const WindowColor& color);
