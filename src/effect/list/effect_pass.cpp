/*
 * Draws the live effects of one type by walking the whole list with `currentDrawType` and
 * `globalDrawMask` as filters. A first run adds the states that the type needs, and a second run
 * repeats or follows it without them. The guards restore each state when their function returns,
 * so the drawing has to happen inside it.
 */
#include "effect/list/effect_pass.h"

#include "device/graphics/application.h"
#include "effect/list/effect_slots.h"
#include "effect/list/slot.h"
#include "effect/particle/billboard_camera.h"

namespace {

constexpr int overlay = EffectType(Slot::Overlay);

bool HasOverlay(int type) { return Slot{type} == Slot::Blended || Slot{type} == Slot::Additive; }

void DrawType(int type) {
  currentDrawType = type;
  DrawEffectRange(EffectList().Size());
}

void DrawCutOut(int type) {
  constexpr uint32_t least_alpha = 8;
  gfx::State& state = D3D_State();
  // Pixels with an alpha below 8 are dropped; the rest are blended by their alpha.
  const gfx::Scoped test(state.alpha_test, {true, gfx::Compare::GreaterEqual, least_alpha});
  const gfx::Scoped blending(state.blend.enabled, true);
  const gfx::Scoped source(state.blend.color.src, gfx::BlendFactor::SrcAlpha);
  const gfx::Scoped destination(state.blend.color.dest, gfx::BlendFactor::InvSrcAlpha);
  DrawType(type);
}

void DrawBright(int type) {
  const gfx::Scoped doubling(D3D_State().stages[0].color.op, gfx::StageOp::Modulate2x);
  DrawType(type);
}

void DrawUnlit(int type) {
  gfx::State& state = D3D_State();
  const gfx::Scoped specular(state.specular, false);
  const gfx::Scoped fog(state.fog.enabled, false);
  const gfx::Scoped lighting(state.lighting, false);
  DrawType(type);
}

void DrawFirstRun(int type) {
  switch (Slot{type}) {
    case Slot::CutOut: return DrawCutOut(type);
    case Slot::Brightened:
    case Slot::Additive: return DrawBright(type);
    case Slot::Unlit: return DrawUnlit(type);
    default: return DrawType(type);
  }
}

void DrawSecondRun(int type) {
  // The doubling guard of the first run is gone by now, so `Brightened` is drawn here at its plain
  // colour.
  if (Slot{type} == Slot::Doubled || Slot{type} == Slot::Brightened) DrawType(type);
  if (HasOverlay(type)) DrawType(overlay);
  // The overlay run has changed the current type, so it is set back to that of the pass.
  currentDrawType = type;
}

}  // namespace

void DrawEffectPass(int type, uint32_t draw_mask) {
  // A pass without effects of its own still runs if overlays are alive and it is one that they
  // follow.
  if (EffectList().LiveCount(type) == 0 && !(HasOverlay(type) && EffectList().LiveCount(overlay) > 0)) return;
  UpdateBillboardCamera();
  {
    // Effects such as models write the world matrix without restoring it.
    const gfx::Scoped world(D3D_State().world);
    globalDrawMask = draw_mask;
    DrawFirstRun(type);
    DrawSecondRun(type);
  }
  BillboardCamera.stale = true;
}

void DrawEffectRange(int count) {
  for (int index = 0; index < count; ++index) {
    // Skips free slots, and a count beyond the list's end does no harm, since `At` answers null
    // there.
    if (CEffect* effect = EffectList().At(index)) DrawEffect(*effect);
  }
}

void DrawEffect(CEffect& effect) {
  const bool in_pass = effect.type == currentDrawType && (effect.drawMask & globalDrawMask);
  if (in_pass && effect.started && effect.time >= 0) effect.Draw();
}
