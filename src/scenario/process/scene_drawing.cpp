/*
 * Draws one frame of the script process from back to front: pictures, backlog, message windows,
 * wait balloon, and the indicator last. The render states for the windows are set after the
 * pictures, as those may leave others behind.
 */
#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "scenario/backlog/backlog.h"
#include "scenario/message/window_drawing.h"
#include "scenario/picture/capture.h"
#include "scenario/picture/draw_visuals.h"
#include "scenario/process/script_process.h"
#include "scenario/process/wait_balloon.h"
#include "scenario/skip/indicator.h"

namespace {

/// Whatever the pictures, the effects or a battle below have left, the windows are plain textured quads.
void SetWindowStates() {
  gfx::State& state = D3D_State();
  state.alpha_test.enabled = state.fog.enabled = state.lighting = false;
  state.blend = {.enabled = true, .color = gfx::alpha_blending};
  // Depth is tested but not written, so among the windows the order of drawing decides what is on
  // top.
  state.depth = {.test = true, .write = false, .compare = gfx::Compare::LessEqual};
  // All stages go back to their defaults first; the line for stage 0 must follow, or it would be
  // undone.
  state.stages = gfx::State().stages;
  state.stages[0].alpha.op = gfx::StageOp::Modulate;
  state.samplers[0] = {.address_u = gfx::Address::Clamp, .address_v = gfx::Address::Clamp};
}

}  // namespace

int CScriptProcess::Draw() {
  D3D_SetRenderTarget(nullptr);
  DrawVisuals(1);
  // Runs before the backlog and the windows are drawn over the pictures.
  RunPeriodicCapture();
  DrawBacklog();
  ShowReadingMode();

  SetWindowStates();
  DrawMessageWindows();
  DrawWaitBalloon();
  D3D_State().blend.color = gfx::alpha_blending;
  DrawIndicator();
  return 1;
}
