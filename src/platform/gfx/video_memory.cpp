#include "platform/gfx/video_memory.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace gfx {
namespace {

int64_t query_bytes(GLenum amount) {
  GLint kibibytes = 0;
  glGetIntegerv(amount, &kibibytes);
  return int64_t{kibibytes} * 1024;
}

}  // namespace

VideoMemory query_video_memory() {
  if (!epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) return {};
  const MemoryAmount on_card{query_bytes(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX),
                             query_bytes(GL_GPU_MEMORY_INFO_CURRENT_AVAILABLE_VIDMEM_NVX)};
  // The driver does not say how much of the borrowed memory is in use.
  const int64_t borrowed =
      std::max<int64_t>(query_bytes(GL_GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX) - on_card.total, 0);
  return {.all = MemoryAmount{on_card.total + borrowed, on_card.free + borrowed},
          .on_card = on_card,
          .borrowed = MemoryAmount{borrowed, borrowed}};
}

}  // namespace gfx
