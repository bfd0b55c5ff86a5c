#pragma once

#include <string_view>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "platform/font/coverage_map.h"
#include "platform/font/log_font.h"
#include "platform/math/rect.h"
#include "platform/result.h"

/// A square texture of white glyphs, whose alpha is their coverage. It survives a reset of the device.
class GlyphPage {
 public:
  platform::Result CreatePageTexture(const platform::LogFont& log_font, int edge, std::string_view name);

  /// Null until it has been created.
  D3DTexture* Texture() const { return texture_.get(); }

  /// Copies the top left corner of `glyphs` into `area`.
  void Store(const platform::CoverageMap& glyphs, const math::Rect& area);

  /// Copies an area of a page of the same format, with its top left corner at `to`.
  void Copy(const GlyphPage& source, const math::Rect& from, math::Point to);

 private:
  Ref<D3DTexture> texture_;
  int contrast_ = 0;
};

/// The gain, in percent, that keeps the thin strokes of a small font from looking grey; 0 for none.
int GlyphContrast(const platform::LogFont& log_font);
