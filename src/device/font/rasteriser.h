#pragma once

#include <memory>
#include <string_view>

#include "platform/font/coverage_map.h"
#include "platform/font/font.h"
#include "platform/font/log_font.h"

/// The glyph rasteriser, with what all fonts share of it. Starting and stopping take a lock; the rest belongs to the
/// main thread.
namespace GDIPLUS {

/// False when it fails, and when it is running already.
bool Initialize();
void Shutdown();

/// From a cache of the fonts used last. Null when the font cannot be made or the rasteriser is not running.
std::shared_ptr<platform::Font> GetFont(const platform::LogFont& description);

/// The one picture that glyphs are drawn into on their way to a page: at least `size`, and blank that far.
platform::CoverageMap& GetScratchBitmap(math::Size size);

}  // namespace GDIPLUS

/// The name under which the log shows a status of the rasteriser.
std::string_view GetGdiplusStatusName(int status);
