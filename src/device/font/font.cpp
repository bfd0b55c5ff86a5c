/*
 * Creates fonts and lets those of equal description share one glyph cache. A description is first
 * normalised and its mode resolved, because caches are compared by the whole description. `Create`
 * then looks for a living cache and makes a new one only if none fits. The list of caches holds
 * weak references, so a cache goes with its last font. A second list knows the living fonts,
 * through which `ReleaseAll` empties them while others still hold them.
 */
#include "device/font/font.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "device/font/font_lock.h"
#include "device/font/glyph_cache.h"
#include "device/font/icon_sheet.h"
#include "device/font/rasteriser.h"
#include "device/graphics/failure_log.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"

namespace {

using GlyphCache = D3DFont::SSharedObject;
using platform::FontQuality;

constexpr uint32_t cells_only = font_flag::no_ascii_page | font_flag::proportional;

struct PageRule {
  int edge;
  int large_height;
};
constexpr PageRule mixed_page{256, 28};
constexpr PageRule cells_only_page{512, 38};

std::vector<std::weak_ptr<GlyphCache>> glyph_caches;

// Never destroyed, since global fonts leave it as the process ends.
std::vector<D3DFont*>& LiveFonts() {
  static auto& fonts = *new std::vector<D3DFont*>;
  return fonts;
}

std::shared_ptr<GlyphCache> FindGlyphCache(const SFontDesc& desc, int page_size) {
  const velmo::scoped_lock_t lock(FontLock());
  std::erase_if(glyph_caches, [](const auto& entry) { return entry.expired(); });
  for (const auto& entry : glyph_caches) {
    const auto cache = entry.lock();
    // A larger page serves as well: a request for 256 accepts a cache of 512, but not the reverse.
    if (cache && cache->Desc() == desc && cache->PageSize() >= page_size) return cache;
  }
  return nullptr;
}

void Normalise(platform::LogFont& log_font) {
  // Heights of -20 and 20 both become 20, with a width of 10 if none was given. `fabs` works in
  // floating point, so even the lowest integer can change its sign.
  log_font.height = math::saturate(std::fabs(log_font.height));
  if (log_font.width == 0) log_font.width = std::max(log_font.height / 2, 1);
  if (log_font.quality != FontQuality::NonAntialiased) log_font.quality = FontQuality::Antialiased;
}

uint32_t ResolveMode(const SFontDesc& desc) {
  // The automatic bit does not survive: 0x4 becomes 0x3 for a face of variable pitch and 0 for
  // another. An automatic font can therefore share with one that asked for the same mode outright.
  const uint32_t mode = desc.flags & cells_only;
  if (!(desc.flags & font_flag::automatic) || (mode & font_flag::proportional)) return mode;
  const auto font = GDIPLUS::GetFont(desc.log_font);
  return font && font->has_variable_pitch() ? cells_only : mode;
}

/// A font whose ASCII characters may need cells too gets a page of twice the edge, and so does a large one.
int UsualPageSize(const SFontDesc& desc) {
  const PageRule& rule = desc.flags & cells_only ? cells_only_page : mixed_page;
  // With an ASCII page, a height of 27 gets an edge of 256 and 28 gets 512. With cells only, 37
  // gets 512 and 38 gets 1024.
  return desc.log_font.height < rule.large_height ? rule.edge : 2 * rule.edge;
}

}  // namespace

CreatedFont D3D_CreateFont(SFontDesc desc, int page_size) {
  // Taken before `ResolveMode` overwrites the flags. The drawing bits stay with the font, so fonts
  // that differ only in them still share glyphs.
  const uint32_t draw_flags = desc.flags & ~font_flag::mode_mask;
  Normalise(desc.log_font);
  desc.flags = ResolveMode(desc);

  auto font = MakeRef<D3DFont>();
  const platform::Result result = font->Create(desc, page_size, draw_flags);
  return {result, std::move(font)};
}

CreatedFont D3D_CreateFontEx(const platform::LogFont& log_font, int page_size, uint32_t flags) {
  return D3D_CreateFont({.log_font = log_font, .flags = flags}, page_size);
}

D3DFont::D3DFont() {
  const velmo::scoped_lock_t lock(FontLock());
  LiveFonts().push_back(this);
}

// Delegates to the default constructor, so that the copy is entered in the list of living fonts
// and starts with a reference count of its own.
D3DFont::D3DFont(const D3DFont& other) : D3DFont() {
  flags = other.flags;
  colour = other.colour;
  pending_colour = other.pending_colour;
  current_colour = other.current_colour;
  glyphs_ = other.glyphs_;
  icons_ = other.icons_;
}

D3DFont::~D3DFont() {
  const velmo::scoped_lock_t lock(FontLock());
  // Left to the member's own destructor, the icons would be released only after the lock has gone.
  icons_.reset();
  std::erase(LiveFonts(), this);
}

platform::Result D3DFont::Create(const SFontDesc& desc, int page_size, uint32_t draw_flags) {
  flags = draw_flags;
  const bool chosen = page_size == 0;
  if (chosen) page_size = UsualPageSize(desc);
  glyphs_ = FindGlyphCache(desc, page_size);
  platform::Result result = platform::Result::Ok;
  if (!glyphs_) {
    glyphs_ = std::make_shared<GlyphCache>(desc, page_size);
    // A page that suits the height may still be too small for a screen full of text. One whose size was given keeps
    // it, also for the fonts that share it later.
    if (chosen) glyphs_->AllowPageGrowth();
    result = LogIfFailed("D3DFont::Create", glyphs_->CreatePages());
    // A cache whose pages failed stays with this font but is not listed, so the next font of this
    // description tries anew.
    if (failed(result)) return result;
    const velmo::scoped_lock_t lock(FontLock());
    glyph_caches.push_back(glyphs_);
  }
  return result;
}

void D3DFont::ReleaseAll() {
  const velmo::scoped_lock_t lock(FontLock());
  for (D3DFont* font : LiveFonts()) {
    font->glyphs_.reset();
    font->icons_.reset();
  }
  // The sheets come last, when the fonts have let go of theirs. A font without glyphs reports a
  // height of 0 and draws nothing.
  ReleaseSharedIconSheets();
}

int D3DFont::GetBaselineOffset(const platform::LogFont& log_font) {
  const platform::LogFont reference = DefaultMessageFont(log_font.height).log_font;
  if (sjis::equal_ignoring_case(log_font.face(), reference.face())) return 0;
  const auto reference_font = GDIPLUS::GetFont(reference);
  const auto font = GDIPLUS::GetFont(log_font);
  // If the default face has an ascent of 17 and this one 15, the text goes down by 2. A face that
  // cannot be had gives 0.
  return reference_font && font ? reference_font->ascent() - font->ascent() : 0;
}

const SFontDesc& D3DFont::GetDesc() const {
  static constexpr SFontDesc none;
  return glyphs_ ? glyphs_->Desc() : none;
}

int D3DFont::GetLineHeight() const { return glyphs_ ? glyphs_->LineHeight() : 0; }

int D3DFont::GetBaselineOffset() const { return glyphs_ ? glyphs_->BaselineOffset() : 0; }

bool D3DFont::SetUserIcon(std::string_view path, int icon_size) {
  const velmo::scoped_lock_t lock(FontLock());
  // A null result is stored as well, which is what makes `Icons` fall back to the global sheet.
  icons_ = LoadIconSheet(path, icon_size);
  return icons_ != nullptr;
}

bool D3DFont::SetBlankUserIcon(int icon_size) {
  const velmo::scoped_lock_t lock(FontLock());
  icons_ = BlankIconSheet(icon_size);
  return true;
}

void D3DFont::ClearUserIcon() {
  const velmo::scoped_lock_t lock(FontLock());
  icons_.reset();
}

const D3DFont_UserIcon& D3DFont::Icons() const { return icons_ ? *icons_ : GlobalIconSheet(); }
