/*
 * Scales a byte count down by 1024 until it is below that, and writes it with its unit.
 */
#include "base/text/byte_size.h"

#include <fmt/printf.h>

std::string FormatByteSize(int64_t bytes) {
  constexpr const char* units[] = {"byte", "KB", "MB", "GB", "TB", "PB", "EB"};
  constexpr size_t first_unit_with_fraction = 2;
  constexpr int64_t step = 1024;

  size_t unit = 0;
  int64_t hundredths = 0;
  // Only the last division's remainder counts, rounded down: 3,670,016 becomes 3584 and then 3
  // with 512 left, hence "3.50MB".
  for (; bytes >= step; bytes /= step, ++unit) hundredths = bytes % step * 100 / step;
  if (unit < first_unit_with_fraction) return fmt::sprintf("%d%s", bytes, units[unit]);
  return fmt::sprintf("%d.%02d%s", bytes, hundredths, units[unit]);
}
