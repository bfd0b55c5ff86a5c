/*
 * Converts the message window's colour between hue, saturation and value and packed ARGB, and
 * keeps both forms in the settings. Loading prefers the HSV record and falls back to the packed
 * number. The two globals describe one colour, so loading and resetting set both together.
 */
#include "base/settings/window_color.h"

#include <algorithm>

#include "platform/image/argb.h"

namespace {

constexpr std::string_view value_name = "WndColorHSV";
constexpr int sector = 60;  // Degrees of hue between a primary colour and the next secondary one.

platform::Setting AsSetting(const WindowColor& color) {
  // The struct's 16 raw bytes are the stored format, so changing its fields or their order would
  // make stored colours unreadable.
  return platform::Setting::binary(platform::object_bytes(color));
}

WindowColor Limited(const WindowColor& color) {
  const auto level = [](int32_t component) { return std::clamp(component, 0, max_color_level); };
  return {std::clamp(color.hue, 0, 6 * sector - 1), level(color.saturation), level(color.value), level(color.alpha)};
}

}  // namespace

RegistryWrite WriteWindowColor(const WindowColor& color) {
  return WriteRegistryValueIfChanged(main_section, value_name, AsSetting(color), AsSetting(WindowColor()));
}

uint32_t HsvToArgb(const WindowColor& color) {
  const int64_t into_sector = color.hue % sector;
  // Lowers the value by the saturation times share/60. For hue 90 with saturation and value 255,
  // share is 30 and the result is 127, so the colour is red 127, green 255, blue 0.
  const auto dimmed = [&](int64_t share) -> uint8_t {
    constexpr int64_t whole = 255 * sector;
    return (whole - uint8_t(color.saturation) * share) * color.value / whole;
  };
  const uint8_t alpha = color.alpha, high = color.value, low = dimmed(sector);
  const uint8_t falling = dimmed(into_sector), rising = dimmed(sector - into_sector);
  switch (color.hue / sector % 6) {
    case 0: return argb::pack(alpha, high, rising, low);
    case 1: return argb::pack(alpha, falling, high, low);
    case 2: return argb::pack(alpha, low, high, rising);
    case 3: return argb::pack(alpha, low, falling, high);
    case 4: return argb::pack(alpha, rising, low, high);
    default: return argb::pack(alpha, high, low, falling);
  }
}

WindowColor ArgbToHsv(uint32_t color) {
  const int alpha = argb::alpha(color), red = argb::red(color), green = argb::green(color), blue = argb::blue(color);
  const int high = std::max({red, green, blue});
  const int spread = high - std::min({red, green, blue});
  // Grey has no hue. Leaving here also prevents division by zero below, for black too, where high
  // is 0.
  if (spread == 0) return {0, 0, high, alpha};
  const int hue = red == high     ? (green - blue) * sector / spread
                  : green == high ? (blue - red) * sector / spread + 2 * sector
                                  : (red - green) * sector / spread + 4 * sector;
  // Hues just below red come out negative: red 255, green 0, blue 128 gives -30, which becomes
  // 330.
  return {hue < 0 ? hue + 6 * sector : hue, spread * 255 / high, high, alpha};
}

void LoadWindowColor() {
  const auto stored = ReadRegistryRecord<WindowColor>(RegistryHive::Product, main_section, value_name);
  // With neither form stored, WndColor keeps its present value, so LoadOptions restores the
  // default before calling this.
  WndColor = stored ? HsvToArgb(Limited(*stored)) : ReadRegistryDword("WndColor", WndColor);
  WndColorHSV = stored ? Limited(*stored) : ArgbToHsv(WndColor);
}

void SaveWindowColor() {
  WriteRegistryDwordIfChanged(main_section, "WndColor", WndColor, HsvToArgb({}));
  WriteWindowColor(WndColorHSV);
}

void ResetWindowColor() {
  WndColorHSV = {};
  WndColor = HsvToArgb(WndColorHSV);
  // Both values must go, because a remaining "WndColor" would be picked up at the next load.
  DeleteRegistryValue(RegistryHive::Product, main_section, "WndColor");
  DeleteRegistryValue(RegistryHive::Product, main_section, value_name);
}
