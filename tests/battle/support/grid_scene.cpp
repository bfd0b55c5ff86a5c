/*
 * Draws the walkable collision mesh as plain coloured triangles, so that a test's picture has a
 * ground to show the grid on. Colour comes from each face's slope and height.
 */
#include "battle/support/grid_scene.h"

#include <vector>

#include "device/graphics/state/guards.h"
#include "platform/gfx/vertices.h"
#include "platform/image/argb.h"

namespace {

/// Tops are green, brighter the higher they lie; walls are grey.
uint32_t ground_colour(const Collision& mesh, int32_t face) {
  // For a unit normal, below 0.5 means steeper than 60 degrees. A top at height 5 gets shade 100,
  // hence green 130.
  if (mesh.faceInfos[face].normal.y < 0.5f) return 0xFF505058;
  const auto shade = static_cast<uint32_t>(40 + mesh.faceCentroids[face].y * 12);
  return argb::pack(0xFF, shade / 2, shade + 30, shade / 3);
}

}  // namespace

void WalkGround::render_pass(const velmo::renderer::pass_context_t& pass) {
  const Collision* mesh = WalkCollision;
  gfx::Device* device = D3D_Device();
  if (pass.pass != velmo::renderer::pass_t::blended || !mesh || !device) return;
  std::vector<gfx::WorldVertex> vertices;
  for (int32_t face = 0; face < mesh->FaceCount(); ++face) {
    for (int corner = 0; corner < 3; ++corner)
      vertices.push_back({mesh->Corner(face, corner), ground_colour(*mesh, face)});
  }
  gfx::State& state = D3D_State();
  // The guards put the device's state back on return. Blending is off although this is the blended
  // pass, so the ground covers what it is drawn over.
  const gfx::Scoped lighting(state.lighting, false);
  const gfx::Scoped cull(state.cull, gfx::Cull::None);
  const gfx::Scoped blending(state.blend.enabled, false);
  const velmo::graphic::scoped_texture_t no_texture(0, nullptr);
  const velmo::graphic::scoped_transform_t world(&gfx::State::world, math::Matrix::identity());
  device->draw(gfx::Primitive::Triangles, gfx::VertexView(vertices));
}
