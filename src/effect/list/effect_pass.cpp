#include "effect/list/effect_pass.h"

#include "device/graphics/application.h"
#include "effect/list/effect_slots.h"

namespace {

/// The types whose passes are more than one plain run through the list.
enum PassType : int {
  cut_out = 0,
  doubled = 1,
  plain_with_overlay = 2,
  overlay = 3,
  bright_then_plain = 4,
  bright_with_overlay = 5,
  unlit = 7,
};

bool HasOverlay(int type) { return type == plain_with_overlay || type == bright_with_overlay; }

void DrawType(int type) {
  currentDrawType = type;
  DrawEffectRange(EffectList().Size());
}

void DrawCutOut(int type) {
  constexpr uint32_t least_alpha = 8;
  gfx::State& state = D3D_State();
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
  switch (type) {
    case cut_out: return DrawCutOut(type);
    case bright_then_plain:
    case bright_with_overlay: return DrawBright(type);
    case unlit: return DrawUnlit(type);
    default: return DrawType(type);
  }
}

void DrawSecondRun(int type) {
  if (type == doubled || type == bright_then_plain) DrawType(type);
  if (HasOverlay(type)) DrawType(overlay);
  currentDrawType = type;
}

}  // namespace

void DrawEffectPass(int type, uint32_t draw_mask) {
  if (EffectList().LiveCount(type) == 0 && !(HasOverlay(type) && EffectList().LiveCount(overlay) > 0)) return;
  UpdateBillboardCameraHook();
  const gfx::Scoped world(D3D_State().world);
  globalDrawMask = draw_mask;
  DrawFirstRun(type);
  DrawSecondRun(type);
  ExpireBillboardCameraHook();
}

void DrawEffectRange(int count) {
  for (int index = 0; index < count; ++index) {
    if (CEffect* effect = EffectList().At(index)) DrawEffect(*effect);
  }
}

void DrawEffect(CEffect& effect) {
  const bool in_pass = effect.type == currentDrawType && (effect.drawMask & globalDrawMask);
  if (in_pass && effect.started && effect.time >= 0) effect.Draw();
}
