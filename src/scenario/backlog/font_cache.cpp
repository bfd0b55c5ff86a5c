/*
 * Keeps message fonts by description, so that rows sharing one do not create it again. Lookups
 * refresh the time of use, by which TrimFontCache picks what to erase.
 */
#include "scenario/backlog/font_cache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/time/timer.h"
#include "scenario/message/slot.h"

namespace {

constexpr size_t fonts_kept = 4;

struct CachedFont {
  Ref<D3DFont> font;
  double last_use;
};

// Holds no null fonts, because FindCachedFont dereferences each without a check.
std::vector<CachedFont> cache;

}  // namespace

D3DFont* FindCachedFont(const SFontDesc& description) {
  for (CachedFont& cached : cache) {
    if (!IsSameMessageFont(cached.font->GetDesc(), description)) continue;
    cached.last_use = GetAppTime();
    return cached.font.get();
  }
  const Ref<D3DFont>& slot_font = CurrentSlot().slot_font;
  return slot_font && IsSameMessageFont(slot_font->GetDesc(), description) ? slot_font.get() : nullptr;
}

void CacheFont(const SFontDesc& description) {
  if (FindCachedFont(description)) return;
  // A font that cannot be made leaves no entry, so the next call for it tries again.
  Ref<D3DFont> font = CreateMessageFont(description);
  // Making a font settles its mode, and the settled description may be known after all.
  if (font && !FindCachedFont(font->GetDesc())) cache.push_back({std::move(font), GetAppTime()});
}

void TrimFontCache() {
  while (cache.size() > fonts_kept) cache.erase(std::ranges::min_element(cache, {}, &CachedFont::last_use));
}

void ClearFontCache() { cache.clear(); }
