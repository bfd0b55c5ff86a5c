/*
 * Keeps the window's place in the registry and puts it back. Saving stores the whole frame
 * rectangle; restoring uses it to choose a monitor and takes its corner, while the size is the
 * window's present one. Both return at once unless `Windowed` is set, so that flag must be up to
 * date before either is called.
 */
#include "app/window/placement.h"

#include <algorithm>
#include <cmath>

#include "app/window/main_window.h"
#include "app/window/screen_mode.h"
#include "base/screen/screen.h"
#include "base/settings/registry.h"
#include "platform/host/host.h"

using math::Rect;
using platform::host;

namespace {

constexpr std::string_view value_name = "WindowRect";

/// How far two ranges overlap, or when negative, how far they lie apart.
double Overlap(double begin, double end, double other_begin, double other_end) {
  // 0 to 100 against 80 to 200 gives 20, and against 130 to 200 it gives -30.
  return std::min(end, other_end) - std::max(begin, other_begin);
}

/// The monitor that shows most of a rectangle, else the one closest to it.
Rect NearestMonitor(const Rect& rect) {
  return std::ranges::max(Monitors(), {}, [&](const Rect& monitor) {
    const double across = Overlap(rect.left, rect.right, monitor.left, monitor.right);
    const double down = Overlap(rect.top, rect.bottom, monitor.top, monitor.bottom);
    // Shared area scores above zero and distance below it, so any overlap beats any gap: gaps of
    // 30 and 40 score -50.
    return across > 0 && down > 0 ? across * down : -std::hypot(std::min(across, 0.0), std::min(down, 0.0));
  });
}

Rect CentredOn(const Rect& monitor, math::Size size) {
  const math::Point margin{(monitor.width() - size.width) / 2, (monitor.height() - size.height) / 2};
  return Rect::at(monitor.origin() + margin, size);
}

}  // namespace

void SaveWindowRect() {
  if (!Windowed || !MainWindowReady || !IsWindowShowing()) return;
  const Rect rect = host().window().frame_rect();
  WriteRegistryValue(RegistryHive::Product, main_section, value_name,
                     platform::Setting::binary(platform::object_bytes(rect)));
}

void RestoreWindowPosition() {
  if (!Windowed) return;
  const math::Size size = host().window().frame_rect().size();
  const Rect wanted = ReadRegistryRecord<Rect>(RegistryHive::Product, main_section, value_name)
                          .value_or(CentredOn(Monitors().front(), size));
  const Rect monitor = NearestMonitor(wanted);
  // The near edge is applied last, so a window larger than the monitor keeps its top left corner
  // on it. On a monitor from 0 to 1920, a window 800 wide stored at 1500 moves to 1120.
  host().window().move({std::max(monitor.left, std::min(wanted.left, monitor.right - size.width)),
                        std::max(monitor.top, std::min(wanted.top, monitor.bottom - size.height))});
}
