/*
 * Keeps the old values on two stacks: each change pushes a copy before it writes, and `restore`
 * empties both.
 */
#include "device/graphics/state/auto_status.h"

#include "device/graphics/application.h"

namespace velmo::graphic {

void auto_status_t::restore() {
  gfx::State& state = D3D_State();
  // Newest first, so a stage recorded several times ends with its oldest copy, the one from before
  // the first change.
  for (; !saved_stages_.empty(); saved_stages_.pop_back()) {
    const auto& [index, stage] = saved_stages_.back();
    state.stages[index] = stage;
  }
  for (; !saved_factors_.empty(); saved_factors_.pop_back()) state.texture_factor = saved_factors_.back();
}

void auto_status_t::set_texture_factor(uint32_t factor) {
  saved_factors_.push_back(std::exchange(D3D_State().texture_factor, factor));
}

gfx::Stage& auto_status_t::record_stage(int stage) {
  gfx::Stage& current = D3D_State().stages.at(stage);
  saved_stages_.emplace_back(stage, current);
  return current;
}

}  // namespace velmo::graphic
