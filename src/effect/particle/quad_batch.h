#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "device/graphics/resources/texture.h"
#include "platform/gfx/vertices.h"

/// Collects the quads of particles, and draws up to 256 of them in one call with the device's present state. It draws
/// by itself when it is full or the kind of vertex changes; flush it before changing the state, and at the end.
class QuadBatch {
 public:
  static constexpr size_t corners = 4;
  static constexpr size_t capacity = 256;

  // Room for one quad: top left, top right, bottom left, bottom right.
  std::span<gfx::ScreenFogVertex, corners> AddScreenQuad();
  std::span<gfx::WorldSpecularVertex, corners> AddWorldQuad();

  void Flush();

 private:
  /// Answers where the quad's vertices start.
  size_t MakeRoom(bool in_world);

  std::array<gfx::ScreenFogVertex, capacity * corners> screen_vertices_;
  std::array<gfx::WorldSpecularVertex, capacity * corners> world_vertices_;
  size_t quads_ = 0;
  bool in_world_ = false;
};

/// The one batch that all particles share. It is empty between draws.
QuadBatch& SharedQuadBatch();

/// Puts a texture, or none, on stage 0. A failure is logged.
void SetEffectTexture(const D3DTexture* texture);
