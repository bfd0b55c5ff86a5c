/*
 * Finds a font face's vertical shift, taking a stored value first and a built-in table second, and
 * stores or deletes the player's value.
 */
#include "base/settings/font_offset.h"

#include <bit>
#include <cmath>

#include "base/settings/registry.h"
#include "platform/text/sjis.h"

namespace {

constexpr std::string_view font_section = "v1_font";

float BuiltInOffset(std::string_view face) {
  const std::pair<std::string_view, float> offsets[] = {
      {"源ノ角ゴシック ExtraLight"_sjis, 0.25f}, {"源ノ角ゴシック Light"_sjis, 0.2f},
      {"源ノ角ゴシック Normal"_sjis, 0.2f},      {"源ノ角ゴシック Regular"_sjis, 0.2f},
      {"源ノ角ゴシック Medium"_sjis, 0.25f},     {"源ノ角ゴシック Bold"_sjis, 0.3f},
      {"源ノ角ゴシック Heavy"_sjis, 0.34f},
  };
  for (const auto& [name, offset] : offsets) {
    if (name == face) return offset;
  }
  // A face outside the table is not moved.
  return 0;
}

}  // namespace

float GetFontVerticalOffset(std::string_view face, bool use_registry) {
  if (use_registry) {
    const auto stored = ReadRegistryRecord<float>(RegistryHive::Common, font_section, face);
    // A stored NaN is passed over, so the built-in value applies.
    if (stored && !std::isnan(*stored)) return *stored;
  }
  return BuiltInOffset(face);
}

void SetFontVerticalOffset(std::string_view face, float offset) {
  // The float's bits are stored as a 32-bit number, 0.25 as 0x3E800000. Reading takes the same
  // four bytes back as a float, so nothing is rounded.
  WriteRegistryValue(RegistryHive::Common, font_section, face,
                     platform::Setting::number(std::bit_cast<int32_t>(offset)));
}

void DeleteFontVerticalOffset(std::string_view face) { DeleteRegistryValue(RegistryHive::Common, font_section, face); }
