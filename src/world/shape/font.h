#pragma once

#include <cstdint>

#include "base/object/ref.h"
#include "device/font/font.h"
#include "device/font/font_desc.h"

namespace velmo::shape {

/// A face and a size that text drawers share. It makes the real font for whatever scale they are drawn at.
class font_t {
 public:
  explicit font_t(uint32_t base_size, FontFamily style = FontFamily::Meiryo) : base_size_(base_size), style_(style) {}

  /// The font at `factor` times the base size, from 1 to 128 pixels. That is `current` if it has the size, and
  /// otherwise one without an icon sheet, so that the caller may give it its own. Null if none could ever be made.
  Ref<D3DFont> scaled(double factor, const Ref<D3DFont>& current = nullptr);

 private:
  void remake(int32_t size);

  uint32_t base_size_;
  FontFamily style_;
  Ref<D3DFont> cached_;
};

}  // namespace velmo::shape
