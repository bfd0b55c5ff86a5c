/*
 * Turns a fixed table of common sizes, together with the desktop's own, into the sorted and
 * labelled list that the launcher shows. `ListDisplayModes` enumerates twice: once for the kind of
 * screen asked for, and once for full screen, so that a window's label can tell whether its size
 * would also work there. The size to start with is settled before the sort and its index looked up
 * after it, since sorting moves the entries.
 */
#include "app/dialogs/launcher/display_modes.h"

#include <fmt/printf.h>

#include <algorithm>

#include "base/screen/screen.h"
#include "device/graphics/format_names.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"

namespace {

constexpr math::Size smallest_size{800, 600};
constexpr math::Size standard_size{VirtualScreenWidth, VirtualScreenHeight};
constexpr int usual_refresh_rate = 60;

constexpr math::Size common_sizes[] = {
    {800, 600},   {1024, 768},  {1152, 864},  {1280, 720},  {1280, 800},  {1280, 960},  {1280, 1024},
    {1366, 768},  {1440, 900},  {1600, 900},  {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200},
    {2560, 1080}, {2560, 1440}, {2560, 1600}, {3200, 1800}, {3440, 1440}, {3840, 2160},
};

bool Fits(math::Size size, math::Size room) { return size.width <= room.width && size.height <= room.height; }

bool Has(const std::vector<DisplayMode>& modes, math::Size size) {
  return std::ranges::find(modes, size, &DisplayMode::size) != modes.end();
}

int RateOf(const DisplayMode& desktop) { return desktop.refresh_rate > 0 ? desktop.refresh_rate : usual_refresh_rate; }

// The tuple is compared from left to right, so colour depth outweighs everything else. The scale
// is that of the tighter side, as the whole picture has to fit. It is cut to ten-thousandths, so
// that sizes whose scales differ only by rounding tie and are told apart by width.
auto RankOf(const DisplayMode& mode) {
  constexpr int scale_steps = 10'000;
  const auto [width, height] = mode.size;
  const double scale = std::min(double(width) / standard_size.width, double(height) / standard_size.height);
  return std::tuple(GetFormatBitsPerPixel(mode.format), math::floor_to_int(scale * scale_steps), width, height,
                    mode.refresh_rate);
}

/// Grows from nothing until it covers the wish, if any mode does.
math::Size NearestSize(const std::vector<DisplayMode>& modes, math::Size wish) {
  // For a wish of 1300 x 700 the pick goes through 800 x 600, 1024 x 768, 1152 x 864 and 1280 x
  // 720 to 1366 x 768, where neither side falls short any more and later modes change nothing.
  // With no modes the empty size comes back, so the caller tests for that first.
  math::Size pick;
  for (const DisplayMode& mode : modes) {
    const bool wider = pick.width < wish.width && mode.size.width > pick.width;
    const bool taller = pick.height < wish.height && mode.size.height > pick.height;
    if (wider || taller) pick = mode.size;
  }
  return pick;
}

std::string ShapeNote(math::Size size) {
  // 1366 x 768 is not quite 16:9 but is off by less than 0.001, so it gets no note; 1280 x 800
  // (1.6) counts as tall and 2560 x 1080 (2.37) as wide.
  constexpr double tolerance = 0.01;
  const double excess = double(size.width) / size.height - 16.0 / 9;
  return excess > tolerance ? "（ワイド）"_sjis : excess < -tolerance ? "（普通より縦長）"_sjis : "";
}

std::string LabelOf(const DisplayMode& mode, bool windowed, bool fills_screen) {
  const auto [width, height] = mode.size;
  if (!windowed) return fmt::sprintf("%4d x %4d %dHz", width, height, mode.refresh_rate) + ShapeNote(mode.size);
  return fmt::sprintf("%4d x %4d", width, height) + (fills_screen ? "" : "（フルスクリーン不可）"_sjis) +
         ShapeNote(mode.size);
}

// Sees to it that a window has at least one mode. The size added is measured against the whole
// desktop, so it may fill a side exactly, which `EnumDisplayModes` does not allow. When the
// standard size has no room, a wish that reaches it on either side falls back to the smallest
// size.
void AddStandardWindow(DisplayModeList& list, const DisplayMode& desktop, gfx::Format format) {
  const bool roomy = Fits(standard_size, desktop.size);
  const math::Size size = roomy ? standard_size : smallest_size;
  if (!Has(list.modes, size)) list.modes.push_back({size, format, RateOf(desktop)});
  if (!roomy && (list.size.width >= standard_size.width || list.size.height >= standard_size.height)) list.size = size;
}

}  // namespace

std::vector<DisplayMode> EnumDisplayModes(const DisplayMode& desktop, gfx::Format format, bool windowed) {
  // `Fits` accepts equal sides, so one pixel less makes the limit strict: on a 1920 x 1080 desktop
  // a window may be 1680 x 1050, but not 1920 x 1080.
  const math::Size room = windowed ? math::Size{desktop.size.width - 1, desktop.size.height - 1} : desktop.size;
  std::vector<DisplayMode> modes;
  const auto offer = [&](math::Size size) {
    if (Fits(smallest_size, size) && Fits(size, room) && !Has(modes, size))
      modes.push_back({size, format, RateOf(desktop)});
  };
  std::ranges::for_each(common_sizes, offer);
  // Puts a monitor of an uncommon size on the list too. For a window it is always turned away,
  // being larger than `room`.
  offer(desktop.size);
  return modes;
}

bool CompareDisplayModes(const DisplayMode& a, const DisplayMode& b) { return RankOf(a) < RankOf(b); }

DisplayModeList ListDisplayModes(const DisplayMode& desktop, const DisplayMode& wish, bool windowed) {
  const std::vector<DisplayMode> full_screen = EnumDisplayModes(desktop, wish.format, false);
  DisplayModeList list{.modes = EnumDisplayModes(desktop, wish.format, windowed), .size = wish.size};
  if (windowed) {
    AddStandardWindow(list, desktop, wish.format);
  } else if (!Has(list.modes, wish.size)) {
    // The list is empty when the desktop itself is smaller than 800 x 600 on either side.
    list.size = list.modes.empty() ? desktop.size : NearestSize(list.modes, wish.size);
  }
  std::ranges::stable_sort(list.modes, CompareDisplayModes);
  for (const DisplayMode& mode : list.modes) {
    // One label is added for each mode, so the number of labels so far is the index of this mode.
    if (mode.size == list.size) list.selected = static_cast<int>(list.labels.size());
    list.labels.push_back(LabelOf(mode, windowed, Has(full_screen, mode.size)));
  }
  return list;
}
