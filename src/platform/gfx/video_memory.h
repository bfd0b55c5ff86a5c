#pragma once

#include <cstdint>
#include <optional>

namespace gfx {

/// In bytes.
struct MemoryAmount {
  int64_t total = 0;
  int64_t free = 0;
};

/// Each is empty when the driver does not tell.
struct VideoMemory {
  std::optional<MemoryAmount> all;
  std::optional<MemoryAmount> on_card;
  std::optional<MemoryAmount> borrowed;  ///< From main memory.
};

/// A device must exist.
VideoMemory query_video_memory();

}  // namespace gfx
