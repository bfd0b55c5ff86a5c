/*
 * Copies the device's matrices on request, and brackets the draw of an articulated model with a
 * save and a restore of device states. The constructor first reads what the draw needs to know,
 * then saves, and only then changes anything; the destructor writes the saved values back. Such
 * objects must therefore end in the reverse order of their making.
 */
#include "world/renderer/capture.h"

#include "base/settings/options.h"
#include "device/graphics/application.h"

velmo::renderer::capture_t articulated::CRenderPreprocess::Capture(bool identity_world) {
  const gfx::State& state = D3D_State();
  const math::Matrix world = identity_world ? math::Matrix{} : state.world;
  return {state.viewport, state.view, state.projection, world, state.view * state.projection * world};
}

articulated::CRenderPreprocess::CRenderPreprocess(const velmo::renderer::capture_t& source,
                                                  int alpha_reference_override, bool two_stage)
    : two_stage_(two_stage), source_(source), alpha_reference_override_(alpha_reference_override) {
  gfx::State& state = D3D_State();
  // These are the caller's settings. They must be read before the mip filter is replaced below,
  // and the getters keep reporting them during the draw.
  stage0_result_ = state.stages[0].result;
  mag_filter_ = state.samplers[0].mag_filter;
  min_filter_ = state.samplers[0].min_filter;
  mip_filter_ = state.samplers[0].mip_filter;
  // One filter below linear is enough, whether for enlarging or for reducing.
  point_sampling_ = mag_filter_ < gfx::Filter::Linear || min_filter_ < gfx::Filter::Linear;
  // Texture stages 1 and 2 land in slots 0 and 1 of the saved array, and the destructor shifts
  // them back.
  saved_ = {state.textures[0], state.depth,   state.blend,      state.alpha_test,  state.texture_factor,
            state.cull,        state.stencil, state.color_mask, state.samplers[0], {state.stages[1], state.stages[2]}};

  state.depth.test = state.depth.write = true;
  state.blend.enabled = true;
  state.cull = gfx::Cull::None;
  // Needs both the global option and a minifying filter better than point. Otherwise mip maps are
  // turned off for the draw, whatever the caller had set.
  const bool mip_mapped = MipMap && min_filter_ > gfx::Filter::Point;
  state.samplers[0].mip_filter = mip_mapped ? gfx::Filter::Linear : gfx::Filter::None;
}

articulated::CRenderPreprocess::~CRenderPreprocess() {
  gfx::State& state = D3D_State();
  state.textures[0] = saved_.texture;
  state.depth = saved_.depth;
  state.blend = saved_.blend;
  state.alpha_test = saved_.alpha_test;
  state.texture_factor = saved_.texture_factor;
  state.cull = saved_.cull;
  state.stencil = saved_.stencil;
  state.color_mask = saved_.color_mask;
  state.samplers[0] = saved_.sampler;
  state.stages[1] = saved_.stages[0];
  state.stages[2] = saved_.stages[1];
}
