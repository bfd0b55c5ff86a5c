/*
 * Turns coverage maps into white texels with alpha and keeps them in one square texture.
 * CreatePageTexture has to succeed before Store or Copy, because it sets both the texture and the
 * gain that Store applies to each texel. The format is settled at that time too, and Store and
 * Copy follow whatever the texture has.
 */
#include "device/font/glyph_page.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/format.h"
#include "platform/gfx/texture.h"
#include "platform/math/convert.h"

namespace {

using gfx::Format;

// In order of preference.
constexpr Format smooth_formats[] = {Format::A8L8, Format::A4L4, Format::A4R4G4B4, Format::A8R8G8B8};
constexpr Format hard_formats[] = {Format::A4L4, Format::A8L8, Format::A4R4G4B4, Format::A8R8G8B8};

// Coverage is kept to six bits, which stand in bits 5 to 10 so that the gain has room for fractions.
constexpr uint32_t level_mask = 0x7E0;

bool IsAntialiased(const platform::LogFont& log_font) {
  return log_font.quality != platform::FontQuality::NonAntialiased;
}

/// White, with the coverage as its alpha.
uint32_t Texel(uint8_t coverage, int contrast, Format format) {
  // Coverage below 4 loses all its bits here and becomes fully transparent. 128 gives 1024, which
  // a gain of 168 raises to 1720; full coverage gives 2016, the mask itself, and the gain cannot
  // push it higher.
  uint32_t level = (coverage << 3) & level_mask;
  if (level == 0) return 0;
  if (contrast > 0) level = std::min(level * contrast / 100, level_mask);

  switch (format) {
    // The low bits are filled with ones, which makes the colour white and lets full alpha reach
    // its maximum: 2016 becomes 0xFFFF, and 1720 becomes 0xD7FF.
    case Format::A8L8: return level << 5 | 0x3FF;
    case Format::A4L4: return level >> 3 | 0xF;
    case Format::A4R4G4B4: return level << 5 | 0xFFF;
    default: return level << 21 | 0x3FFFFFF;
  }
}

}  // namespace

int GlyphContrast(const platform::LogFont& log_font) {
  if (!IsAntialiased(log_font) || log_font.is_bold()) return 0;
  // It falls from 168 at a height of 5 to nothing at 30.
  const int percent = math::truncate((25 - std::max(log_font.height - 5, 0)) * 2.75 + 100);
  // A height of 16 gives 138.5, cut to 138. Texel takes 0 as no gain and keeps the level as it is.
  return percent > 100 ? percent : 0;
}

platform::Result GlyphPage::CreatePageTexture(const platform::LogFont& log_font, int edge, std::string_view name) {
  contrast_ = GlyphContrast(log_font);
  platform::Result result = platform::Result::Fail;
  for (const Format format : IsAntialiased(log_font) ? smooth_formats : hard_formats) {
    const auto [texture, created] = D3D_CreateTexture({edge, edge}, TextureUsage::Plain, format, Pool::Managed);
    // A texture that came out in another format is passed over, and the next format is tried. If
    // none fits, the caller gets the result of the last attempt.
    if (texture && texture->Format() == format) {
      texture_ = texture;
      texture_->SetName(name);
      return created;
    }
    result = texture ? platform::Result::WrongTextureFormat : created;
  }
  return result;
}

void GlyphPage::Store(const platform::CoverageMap& glyphs, const math::Rect& area) {
  if (!texture_->Texture()) return;  // The font has outlived the device.
  gfx::Texture& page = *texture_->Texture();
  const gfx::LockedPixels pixels = page.lock(area);
  const int texel_size = gfx::bytes_per_pixel(page.format());
  for (int y = 0; y < pixels.size.height; ++y) {
    for (int x = 0; x < pixels.size.width; ++x) {
      const uint32_t texel = Texel(glyphs.row(y)[x], contrast_, page.format());
      // Copies the first bytes of the texel, which on a little-endian machine are the low ones
      // that Texel fills for narrow formats.
      std::memcpy(&pixels.row(y)[x * texel_size], &texel, texel_size);
    }
  }
}

void GlyphPage::Copy(const GlyphPage& source, const math::Rect& from, math::Point to) {
  if (!texture_->Texture() || !source.texture_->Texture()) return;
  gfx::Texture& page = *texture_->Texture();
  gfx::Texture& other = *source.texture_->Texture();
  // Rows are copied as raw bytes, so they mean the same only in an equal format.
  if (page.format() != other.format()) return;
  const gfx::LockedPixels read = other.lock(from);
  const gfx::LockedPixels written = page.lock(math::Rect::at(to, read.size));
  for (int y = 0; y < written.size.height; ++y)
    std::ranges::copy(read.row(y).first(written.row_size), written.row(y).begin());
}
