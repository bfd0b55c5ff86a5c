/*
 * Serves fonts by pixel height from a single cached one, which is replaced when another height is
 * asked for.
 */
#include "world/shape/font.h"

#include <algorithm>
#include <utility>

#include "menu/menu2/font.h"
#include "platform/math/convert.h"

namespace velmo::shape {
namespace {

constexpr int32_t smallest_size = 1;  // A height of 0 would ask for the default size.
constexpr int32_t largest_size = 128;
constexpr uint32_t icon_flags = font_flag::offset_icons | font_flag::grey_icons | font_flag::measure_icons;

}  // namespace

Ref<D3DFont> font_t::scaled(double factor, const Ref<D3DFont>& current) {
  // The 0.5 rounds to the nearest size: 20 times 1.33 is 26.6, which gives 27.
  const int32_t size = std::clamp(math::saturate(base_size_ * factor + 0.5), smallest_size, largest_size);
  if (current && current->GetHeight() == size) return current;

  if (!cached_ || cached_->GetHeight() != size) remake(size);
  // An earlier caller has put its icons on the cached font. The copy leaves that caller's font
  // intact and becomes the new cache.
  if (cached_ && cached_->HasUserIcon()) {
    cached_ = MakeRef<D3DFont>(*cached_);
    cached_->ClearUserIcon();
  }
  return cached_;
}

void font_t::remake(int32_t size) {
  Ref<D3DFont> font = menu2::MakeFont(size, style_);
  // On failure the previous font stays, so `scaled` may return one of another size.
  if (!font) return;
  font->flags = (font->flags | icon_flags) & ~font_flag::mode_mask;
  cached_ = std::move(font);
}

}  // namespace velmo::shape
