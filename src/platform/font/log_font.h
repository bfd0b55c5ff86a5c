#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

constexpr int32_t normal_font_weight = 400;
constexpr int32_t bold_font_weight = 700;

enum class CharSet : uint8_t { Ansi = 0, ShiftJis = 128 };
enum class FontQuality : uint8_t { Default = 0, NonAntialiased = 3, Antialiased = 4 };

/// The description of a font, as the settings and saved games store it.
struct LogFont {
  int32_t height = 0;  ///< Of a full-width character, in pixels. The sign means nothing.
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strike_out = 0;
  CharSet char_set = CharSet::Ansi;
  uint8_t out_precision = 0;
  uint8_t clip_precision = 0;
  FontQuality quality = FontQuality::Default;
  uint8_t pitch_and_family = 0;
  std::array<char, 32> face_name{};  ///< In code page 932.

  std::string_view face() const;
  void set_face(std::string_view name);

  bool is_bold() const { return weight >= 600; }

  /// What lies behind the end of the face name does not count.
  bool operator==(const LogFont& other) const;
};
static_assert(sizeof(LogFont) == 60);

}  // namespace platform
