#pragma once

#include "device/font/font.h"
#include "device/font/rasteriser.h"

/// Lets a test make fonts for as long as this lives. Declare it after the device and before any font.
class FontEngine {
 public:
  FontEngine() { GDIPLUS::Initialize(); }

  ~FontEngine() {
    D3DFont::ReleaseAll();
    GDIPLUS::Shutdown();
  }
};
