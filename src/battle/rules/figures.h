#pragma once

#include <algorithm>
#include <cstdint>

namespace velmo::battle::activeinf {

/// The largest number that a figure shows.
inline constexpr int64_t max_figure = 999'999'999;

inline int32_t capped_figure(int64_t value) { return static_cast<int32_t>(std::min(value, max_figure)); }

}  // namespace velmo::battle::activeinf
