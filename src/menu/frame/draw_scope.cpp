/*
 * Sets depth and the first sampler by plain assignment, since the members have already saved both
 * and put them back.
 */
#include "menu/frame/draw_scope.h"

namespace menu2 {

DrawStateScope::DrawStateScope(bool linear_filter) {
  state_.depth.test = true;
  state_.depth.write = false;
  state_.depth.compare = gfx::Compare::Always;
  state_.samplers[0].set_address(gfx::Address::Wrap);
  state_.samplers[0].set_filter(linear_filter ? gfx::Filter::Linear : gfx::Filter::Point);
}

}  // namespace menu2
