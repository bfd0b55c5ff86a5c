#pragma once

#include <string>
#include <vector>

#include "device/graphics/adapter.h"

// The screen sizes that the launcher offers. The picture is scaled to the monitor, so these are the common sizes that
// fit the desktop, and not what the monitor can be switched to.

/// From 800 x 600 up, by width. A window must be smaller than the desktop both ways.
std::vector<DisplayMode> EnumDisplayModes(const DisplayMode& desktop, gfx::Format format, bool windowed);

/// Whether `a` is listed before `b`: by colour depth, by how large the game is drawn, then width, height and rate.
bool CompareDisplayModes(const DisplayMode& a, const DisplayMode& b);

struct DisplayModeList {
  std::vector<DisplayMode> modes;  ///< Sorted.
  std::vector<std::string> labels;
  math::Size size;    ///< What the game will start with: the wish, or what stands in for it.
  int selected = -1;  ///< -1 when no mode has that size.
};

/// Every mode has the refresh rate of the desktop, whatever the wish.
DisplayModeList ListDisplayModes(const DisplayMode& desktop, const DisplayMode& wish, bool windowed);
