/*
 * Registers the renderer's view globals and the last core result with `fresh`, then the scenario's
 * state.
 */
#include "world/support/fresh_state.h"

#include "scenario/support/fresh_state.h"
#include "world/core/core.h"
#include "world/renderer/camera.h"

void KeepWorldFresh(FreshProcess& fresh) {
  using namespace velmo;
  fresh.keep(renderer::camera, renderer::frame_capture, renderer::view_stamp, core::last_result);
  KeepScenarioFresh(fresh);
}
