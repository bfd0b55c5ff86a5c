#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "base/object/ref.h"
#include "device/font/font_desc.h"
#include "platform/image/argb.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/result.h"

struct D3DFont_UserIcon;

/// Draws and measures text with colour codes and icons (see markup.h). It breaks lines only where the text does, and
/// leaves blending and filters to its caller. Fonts of equal description share their glyphs. Main thread only.
///
///     const auto [result, font] = D3D_CreateFont(InitLogFont(FontFamily::Gothic, {.height = 20}));
///     font->DrawText(16, 16, "{0a}[ff8080]HP[] 120");
class D3DFont final : public RefCounted {
 public:
  /// The glyph cache.
  class SSharedObject;

  /// A font without glyphs, which draws and measures nothing.
  D3DFont();
  /// Shares the other's glyphs and icons.
  D3DFont(const D3DFont& other);

  /// For `D3D_CreateFont`, which normalises the description. A page size of 0 chooses one that suits the height, and
  /// lets it grow when a frame draws more characters than it holds.
  platform::Result Create(const SFontDesc& desc, int page_size, uint32_t draw_flags);

  /// At exit: takes the glyphs and icons from every font, whoever still holds it, and drops the icon sheets.
  static void ReleaseAll();

  /// How far text in this face is lowered, so that its baseline meets that of the default message font.
  static int GetBaselineOffset(const platform::LogFont& log_font);

  /// The normalised description, whose flags hold the mode bits only.
  const SFontDesc& GetDesc() const;
  int GetHeight() const { return GetDesc().log_font.height; }
  int GetLineHeight() const;
  int GetBaselineOffset() const;

  /// Draws each glyph once for every offset, which makes outlines and shadows. (x, y) is the top left corner.
  platform::Result Draw(int x, int y, std::span<const math::Vector2> offsets, std::string_view text);
  platform::Result DrawText(int x, int y, std::string_view text);

  /// The widest line, and the height of the lines that hold a character. An icon counts only with
  /// `font_flag::measure_icons`, and only when a character follows it on its line.
  math::Size MeasureText(std::string_view text) const { return MeasureText(text, flags); }
  math::Size MeasureText(std::string_view text, uint32_t measure_flags) const;

  /// Gives the font a sheet of its own, cut into squares. When that fails it is back to the global sheet.
  bool SetUserIcon(std::string_view path, int icon_size);
  /// Makes the font pass over icon codes.
  bool SetBlankUserIcon(int icon_size);
  /// Back to the global sheet.
  void ClearUserIcon();
  bool HasUserIcon() const { return icons_ != nullptr; }

  uint32_t flags = 0;                     ///< The drawing bits of `font_flag`.
  uint32_t colour = argb::white;          ///< The default colour.
  uint32_t pending_colour = 0;            ///< Unless 0, the next draw starts with it and clears it.
  uint32_t current_colour = argb::white;  ///< The colour with which the last draw ended.

 private:
  ~D3DFont() override;

  const D3DFont_UserIcon& Icons() const;

  std::shared_ptr<SSharedObject> glyphs_;
  std::shared_ptr<const D3DFont_UserIcon> icons_;
};

struct CreatedFont {
  platform::Result result = platform::Result::Fail;
  Ref<D3DFont> font;  ///< Never null: a font that failed draws what it can.
};

/// `page_size` is the edge of the texture for the characters beyond ASCII; 0 chooses one that suits the height, and
/// that grows when a frame draws more characters than it holds.
CreatedFont D3D_CreateFont(SFontDesc desc, int page_size = 0);
CreatedFont D3D_CreateFontEx(const platform::LogFont& log_font, int page_size = 0, uint32_t flags = 0);
