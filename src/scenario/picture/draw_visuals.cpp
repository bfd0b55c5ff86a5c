/*
 * Draws a scene from back to front: background, visuals by their sorted order, additive script
 * effects, curtain. The steps share the device state, so each sets the blending it needs before it
 * draws. The background comes from a process below the scene if one renders there, and otherwise
 * from a plain colour.
 */
#include "scenario/picture/draw_visuals.h"

#include <ranges>

#include "base/process/process_stack.h"
#include "base/screen/screen.h"
#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "effect/light/light.h"
#include "effect/list/effect_pass.h"
#include "effect/list/slot.h"
#include "effect/particle/billboard_camera.h"
#include "platform/math/convert.h"
#include "scenario/picture/curtain.h"
#include "scenario/picture/scene_visuals.h"
#include "script/stack/scripts.h"

namespace {

math::Rect ScaledVirtualScreen(float scale) {
  const auto scaled = [scale](int32_t length) { return math::truncate(static_cast<float>(length) * scale); };
  const math::Rect& screen = VirtualScreenRect;
  return math::Rect::at({scaled(screen.left), scaled(screen.top)}, {scaled(screen.width()), scaled(screen.height())});
}

void DrawBackground(float scale) {
  // The whole back buffer is cleared first, so the margins stay black when only the virtual screen
  // gets the background colour below.
  D3D_SetViewport(gfx::Viewport::over(D3D_BackBufferRect()));
  D3D_Device()->clear({.color = argb::black, .depth = 1.0f});
  if (CProcess* process = FindProcessBelowScene(&CProcess::renders)) {
    const CProcess::CallScope call(*process);
    process->Draw();
  } else {
    D3D_SetViewport(gfx::Viewport::over(ScaledVirtualScreen(scale)));
    if (SceneBackgroundColour != argb::black) D3D_Device()->clear({.color = SceneBackgroundColour});
  }
}

void SetPictureState() {
  gfx::State& state = D3D_State();
  // Repeated and scrolled pictures have texture coordinates outside 0 to 1, which have to wrap.
  state.samplers[0].set_address(gfx::Address::Wrap);
  // Without a depth test the drawing order alone decides what lies on top, so the visuals must be
  // sorted before they are drawn.
  state.depth.test = state.depth.write = false;
  state.cull = gfx::Cull::None;
  state.blend.enabled = true;
  state.stages[0].color =
      state.stages[0].alpha = {gfx::StageOp::Modulate, gfx::StageArg::Texture, gfx::StageArg::Diffuse};
}

void DrawVisual(SceneVisual& visual) {
  // Comes before the choice below, so such a sprite is not drawn in a transition either.
  if (visual.sprite && !(visual.sprite->flags & sprite_flag::auto_draw)) return;
  visual.transition.rule ? DrawInTransition(visual) : visual.Draw(D3DPlane::Blending::Own);
}

void DrawScriptEffects() {
  UpdateBillboardCamera();
  ApplyEffectLights();
  D3D_State().blend.color = gfx::additive_blending;
  DrawEffectPass(EffectType(Slot::Additive), script_effect_mask);
}

}  // namespace

CProcess* FindProcessBelowScene(bool CProcess::*flag) {
  for (CProcess* process : ProcessStack() | std::views::reverse) {
    // Tested before the name, so a script or system menu process without the flag ends the search
    // as well.
    if (!(process->*flag)) break;
    if (process->name != script_process_name && process->name != system_menu_process_name) return process;
  }
  return nullptr;
}

void DrawVisuals(float scale) {
  if (!D3D_Device()) return;
  DrawBackground(scale);
  SetPictureState();
  SortVisuals();
  for (SceneVisual& visual : SceneVisuals) DrawVisual(visual);
  DrawScriptEffects();
  DrawCurtain();
}
