/*
 * Filters sampler 0 linearly, and between mip levels while MipMap is set; sampler_ takes hold of
 * it first.
 */
#include "battle/grid/panels/panel_state.h"

#include "base/settings/options.h"

namespace velmo::grid {

panel_sampling_t::panel_sampling_t() : sampler_(D3D_State().samplers[0]) {
  gfx::Sampler& sampler = D3D_State().samplers[0];
  sampler.set_filter(gfx::Filter::Linear);
  sampler.mip_filter = MipMap ? gfx::Filter::Linear : gfx::Filter::None;
}

}  // namespace velmo::grid
