#include "world/renderer/capture.h"

#include "device/graphics/application.h"

velmo::renderer::capture_t articulated::CRenderPreprocess::Capture(bool identity_world) {
  const gfx::State& state = D3D_State();
  const math::Matrix world = identity_world ? math::Matrix{} : state.world;
  return {state.viewport, state.view, state.projection, world, state.view * state.projection * world};
}
