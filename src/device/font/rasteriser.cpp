/*
 * Holds the font library, a list of recently opened fonts and one scratch bitmap for the whole
 * process. Initialize has to succeed before GetFont can open anything, and Shutdown empties all
 * three. The fonts are shared, so one that drops out of the list lives on while a caller holds it.
 */
#include "device/font/rasteriser.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <optional>

#include "base/log/log.h"
#include "vlib/thread/critical_section.h"

namespace {

constexpr int generic_error_status = 1;
constexpr size_t max_cached_fonts = 32;

// The scratch bitmap is made larger than asked, so that it seldom has to grow.
constexpr int scratch_slack = 32;
constexpr int min_scratch_edge = 256;

struct CachedFont {
  platform::LogFont description;
  std::shared_ptr<platform::Font> font;
};

velmo::critical_section_t library_lock;
std::optional<platform::FontLibrary> library;
std::list<CachedFont> cached_fonts;  // The one used last comes first.
platform::CoverageMap scratch_bitmap;

}  // namespace

bool GDIPLUS::Initialize() {
  const velmo::scoped_lock_t lock(library_lock);
  if (library) return false;
  if (library.emplace().ready()) return true;

  // An empty library is what marks the rasteriser as stopped: GetFont then gives null, and a later
  // Initialize may try again.
  library.reset();
  LogPrintf("%s: %s", "GDIPLUS::Initialize", GetGdiplusStatusName(generic_error_status));
  return false;
}

void GDIPLUS::Shutdown() {
  const velmo::scoped_lock_t lock(library_lock);
  // The list lets go of its fonts before the library that opened them is destroyed.
  cached_fonts.clear();
  scratch_bitmap = {};
  library.reset();
}

std::shared_ptr<platform::Font> GDIPLUS::GetFont(const platform::LogFont& description) {
  if (!library) return nullptr;
  // Trimming comes before the search, so the list can reach 33 entries: a miss adds one to the 32
  // that may stay.
  if (cached_fonts.size() > max_cached_fonts) cached_fonts.pop_back();

  if (const auto found = std::ranges::find(cached_fonts, description, &CachedFont::description);
      found != cached_fonts.end()) {
    // Relinks the entry at the front without copying it, so `found` stays valid for the next line.
    cached_fonts.splice(cached_fonts.begin(), cached_fonts, found);
    return found->font;
  }
  auto font = library->open(description);
  // A failure is not remembered, and the next request for the same description tries again.
  if (font) cached_fonts.push_front({description, font});
  return font;
}

platform::CoverageMap& GDIPLUS::GetScratchBitmap(math::Size size) {
  if (scratch_bitmap.size().width < size.width || scratch_bitmap.size().height < size.height) {
    // A first request for 300 by 20 makes a bitmap of 332 by 256. Both edges follow the current
    // request, so the one that was large enough may shrink.
    scratch_bitmap = platform::CoverageMap({std::max(size.width + scratch_slack, min_scratch_edge),
                                            std::max(size.height + scratch_slack, min_scratch_edge)});
  }
  // Only the requested corner is cleared. Beyond it old glyphs may remain, and the next call may
  // wipe what this caller has drawn.
  scratch_bitmap.fill(math::Rect::at({}, size), 0);
  return scratch_bitmap;
}

std::string_view GetGdiplusStatusName(int status) {
  // clang-format off
  constexpr std::string_view names[] = {
      "Ok", "Generic Error", "Invalid Parameter", "Out Of Memory", "Object Busy", "Insufficient Buffer",
      "Not Implemented", "Win32 Error", "Wrong State", "Aborted", "File Not Found", "Value Overflow", "Access Denied",
      "Unknown Image Format", "Font Family Not Found", "Font Style Not Found", "Not True Type Font",
      "Unsupported Gdiplus Version", "Gdiplus Not Initialized", "Property Not Found", "Property Not Supported",
      "Profile Not Found"};
  // clang-format on
  return status >= 0 && status < std::ssize(names) ? names[status] : "Unknown Status";
}
