/*
 * Gathers quads in two fixed arrays, one for each kind of vertex, and draws them through one index
 * table. Only one array is in use at a time, so quads are drawn in the order they were added. A
 * span that was handed out must be filled before the next quad is asked for, since that may flush.
 */
#include "effect/particle/quad_batch.h"

#include <cstdint>
#include <utility>

#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "device/graphics/failure_log.h"

namespace {

// Both triangles wind the same way, so culling treats them alike.
constexpr std::array<uint16_t, 6> two_triangles{0, 1, 2, 2, 1, 3};

constexpr auto quad_indices = [] {
  std::array<uint16_t, QuadBatch::capacity * two_triangles.size()> indices{};
  for (size_t i = 0; i < indices.size(); ++i) {
    const size_t quad = i / two_triangles.size();
    // Quad 3 gets 12, 13, 14, 14, 13, 15. The highest index is 1023, which fits 16 bits.
    indices[i] = static_cast<uint16_t>(quad * QuadBatch::corners + two_triangles[i % two_triangles.size()]);
  }
  return indices;
}();

template <class Vertices>
void DrawQuads(const Vertices& vertices, size_t quads) {
  gfx::Device* const device = D3D_Device();
  if (!device || quads == 0) return;
  device->draw(gfx::Primitive::Triangles, std::span(vertices.data(), quads * QuadBatch::corners),
               std::span(quad_indices.data(), quads * two_triangles.size()));
}

}  // namespace

std::span<gfx::ScreenFogVertex, QuadBatch::corners> QuadBatch::AddScreenQuad() {
  return std::span(screen_vertices_).subspan(MakeRoom(false)).first<corners>();
}

std::span<gfx::WorldSpecularVertex, QuadBatch::corners> QuadBatch::AddWorldQuad() {
  return std::span(world_vertices_).subspan(MakeRoom(true)).first<corners>();
}

size_t QuadBatch::MakeRoom(bool in_world) {
  // Flushing comes before the kind is switched, as it draws the array that `in_world_` selects.
  if (quads_ == capacity || in_world != in_world_) Flush();
  in_world_ = in_world;
  return quads_++ * corners;
}

void QuadBatch::Flush() {
  const size_t quads = std::exchange(quads_, 0);
  in_world_ ? DrawQuads(world_vertices_, quads) : DrawQuads(screen_vertices_, quads);
}

QuadBatch& SharedQuadBatch() {
  static QuadBatch batch;
  return batch;
}

void SetEffectTexture(const D3DTexture* texture) { LogIfFailed("D3D_SetTexture", D3D_SetTexture(0, texture)); }
