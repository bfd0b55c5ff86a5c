/*
 * Reads "mainFrame.dat" into two separate copies, one for menu windows and one for widgets, each
 * filled on first use and kept until its own reset. A failed read is kept as zeros too, so the
 * getters do not try the file again before a reset. A reset ends the life of the copy, so
 * references taken earlier must not be used after it.
 */
#include "menu/frame/metrics.h"

#include <optional>
#include <string>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "platform/data/byte_reader.h"

namespace {

std::optional<MenuFrameMetrics> window_metrics;
std::optional<MenuFrameMetrics> widget_metrics;

std::string MetricsPath() { return GetResourcePath(ResourceKey::Data, "mainFrame.dat"); }

std::optional<MenuFrameMetrics> ParseMetrics(platform::ByteView file) {
  // The file is the bare struct, so a size other than 64 bytes is refused.
  if (file.size() != sizeof(MenuFrameMetrics)) return std::nullopt;
  return platform::ByteReader(file).read<MenuFrameMetrics>();
}

MenuFrameMetrics LoadMetricsQuietly() {
  const std::string path = MetricsPath();
  // `FindFile` goes first, so `LoadFile` is not called for a missing file.
  const auto file = FindFile(path) ? LoadFile(path) : std::nullopt;
  return file ? ParseMetrics(*file).value_or(MenuFrameMetrics{}) : MenuFrameMetrics{};
}

}  // namespace

const MenuFrameMetrics& GetMenuWindowMetrics() {
  if (!window_metrics) window_metrics = LoadMetricsQuietly();
  return *window_metrics;
}

void ResetMenuWindowMetrics() { window_metrics.reset(); }

namespace menu2 {

MenuFrameMetrics LoadFrameMetrics() {
  const auto file = LoadFile(MetricsPath());
  if (!file) return {};
  if (const auto metrics = ParseMetrics(*file)) return *metrics;
  LogPrintf("error: mainFrame size error. %d != %d", sizeof(MenuFrameMetrics), file->size());
  return {};
}

const MenuFrameMetrics& GetFrameMetrics() {
  if (!widget_metrics) widget_metrics = LoadFrameMetrics();
  return *widget_metrics;
}

void ResetFrameMetrics() { widget_metrics.reset(); }

}  // namespace menu2
