/*
 * Wipes a visual in or out with a rule image on a second texture stage. SetTransition loads the
 * rule and, for a soft edge, the effect. DrawInTransition gives a layer its rule coordinates at
 * the first draw, binds the rule for this one visual, and draws through the effect or else with an
 * alpha test whose threshold follows the visual's alpha.
 */
#include "scenario/picture/transition.h"

#include <span>
#include <string>

#include "base/files/resource_path.h"
#include "base/screen/screen.h"
#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "device/graphics/failure_log.h"
#include "device/graphics/state/quality.h"
#include "platform/gfx/scoped.h"
#include "platform/math/convert.h"
#include "scenario/picture/scene_visuals.h"

using RuleCoordinates = CLayer::RuleCoordinates;

namespace {

constexpr int rule_stage = 1;
constexpr std::string_view transition_technique = "universal";

/// Null also when the file lacks the technique.
Ref<D3DEffect> LoadTransitionEffect() {
  const std::string path = GetResourcePath(ResourceKey::Shader, "transition");
  Ref<D3DEffect> effect = D3DEffect::Find(path);
  if (!effect) effect = D3DEffect::Create(path);
  // Null costs only the soft edge, since DrawInTransition then draws a hard one.
  return effect && succeeded(effect->SetTechnique(transition_technique)) ? effect : nullptr;
}

/// The rule's coordinates at the layer's edges. They reach beyond the rule where the window has margins.
math::RectF RuleArea(const D3DTexture& rule) {
  constexpr float wide = 16.0f / 9;
  const math::RectF area = rule.ToTextureCoordinates(math::RectF::from(math::Rect::at({}, rule.ImageSize())));
  const float aspect = static_cast<float>(ScreenWidth) / static_cast<float>(ScreenHeight);
  // A window of 2560 by 1080 is 4/3 as wide as 16:9, so `du` is 1/6. For a rule that fills its
  // texture, u then runs from -1/6 to 7/6, and the middle 16:9 part shows the whole rule.
  const float du = aspect > wide ? (aspect / wide - 1) * 0.5f : 0;
  const float dv = aspect < wide ? (1 - aspect / wide) * 0.5f / aspect : 0;
  return {area.left - du, area.top - dv, area.right + du, area.bottom + dv};
}

void BuildRuleCoordinates(CLayer& layer, const D3DTexture& rule) {
  // Set before anything can fail: a layer that cannot take the coordinates is no longer `Wanted`,
  // and the attempt is not repeated at every draw.
  layer.rule_coordinates = RuleCoordinates::None;
  const ScreenQuad corners = MakeScreenQuad({}, RuleArea(rule));
  // The corners are copied one to one, so a layer with another number of vertices goes without
  // them.
  if (failed(layer.RemakeVB_TVertex2()) || layer.GetVertexData().size() != corners.size()) return;
  const std::span<TVertex2> vertices = layer.GetVertexData();
  for (size_t i = 0; i < corners.size(); ++i) {
    vertices[i].u2 = corners[i].u;
    vertices[i].v2 = corners[i].v;
  }
  layer.RefreshVertices();
  layer.rule_coordinates = RuleCoordinates::Built;
}

void DrawWithSoftEdge(SceneVisual& visual) {
  D3DEffect& effect = *visual.transition.effect;
  effect.SetTechnique(transition_technique);
  effect.Begin();
  effect.BeginPass(0);
  effect.SetFloat("Smooth", visual.transition.smoothness);
  // A parameter set inside a pass reaches the device only through this call.
  effect.CommitChanges();
  visual.Draw(D3DPlane::Blending::Own);
  effect.EndPass();
  effect.End();
}

void SetColour(SceneVisual& visual, uint32_t colour) {
  (visual.layer ? visual.layer->colour : visual.sprite->colour) = colour;
  if (visual.layer) visual.layer->flags |= D3DPlane::colour_changed;
}

/// The visual is opaque, and its alpha becomes the threshold that the rule's alpha must reach.
void DrawWithHardEdge(SceneVisual& visual) {
  constexpr uint32_t above_all = 256;
  const uint32_t colour = visual.layer ? visual.layer->colour : visual.sprite->colour;
  const float progress = argb::alpha(colour) / 255.0f;
  // Progress raises the number of pixels that pass by lowering the threshold: an alpha of 51 is a
  // progress of 0.2 and gives 204, so only the most opaque parts of the rule show. An alpha of 255
  // gives 0, and everything passes.
  const uint32_t threshold = math::truncate_unsigned((1 - progress) * above_all);

  gfx::State& state = D3D_State();
  const gfx::Scoped test(state.alpha_test, {true, gfx::Compare::GreaterEqual, threshold});
  // Pixels that pass are written unmixed, because alpha here decides only whether a pixel is
  // drawn.
  const gfx::Scoped blend(state.blend.color, {gfx::BlendFactor::One, gfx::BlendFactor::Zero});
  const gfx::Scoped keep_colour(state.stages[rule_stage].color, {gfx::StageOp::SelectArg2});
  const gfx::Scoped apply_rule(state.stages[rule_stage].alpha, {gfx::StageOp::Modulate});
  // The visual's alpha is in the threshold already; left in the colour, it would lower the tested
  // alpha a second time.
  SetColour(visual, colour | argb::alpha_mask);
  // `Current` keeps the blend factors set above; the visual's own mode would replace them.
  visual.Draw(D3DPlane::Blending::Current);
  // The commands of the visual go on from this colour, so the forced opacity must not remain.
  SetColour(visual, colour);
}

void SetRuleTexture(const D3DTexture* rule) { LogIfFailed("D3D_SetTexture", D3D_SetTexture(rule_stage, rule)); }

}  // namespace

void SetTransition(SceneVisual& visual, std::string_view rule, float smoothness) {
  Transition& transition = visual.transition;
  const bool soft = !rule.empty() && smoothness > 0 && CanUsePixelShader2();
  transition.effect = soft ? LoadTransitionEffect() : nullptr;
  // A negative or NaN smoothness becomes 0.
  transition.smoothness = smoothness > 0 ? smoothness : 0;
  // The old rule goes first, so an empty name or a failed load leaves the visual without a
  // transition.
  transition.rule = nullptr;
  if (rule.empty()) return;
  transition.rule = D3D_LoadTexture(GetResourcePath(ResourceKey::Picture, "trans\\" + std::string(rule)));
  // This only asks for the coordinates, and DrawInTransition builds them. Sprites have none and
  // use those of their picture.
  if (transition.rule && visual.layer) visual.layer->rule_coordinates = RuleCoordinates::Wanted;
}

void DrawInTransition(SceneVisual& visual) {
  const Transition& transition = visual.transition;
  CLayer* layer = visual.layer.get();
  if (layer && layer->rule_coordinates == RuleCoordinates::Wanted) BuildRuleCoordinates(*layer, *transition.rule);
  const bool has_own_coordinates = layer && layer->rule_coordinates == RuleCoordinates::Built;
  // Set 1 holds the `u2` and `v2` of BuildRuleCoordinates. With set 0 the rule is laid over the
  // picture by the picture's own coordinates.
  const gfx::Scoped coordinates(D3D_State().stages[rule_stage].coordinates, has_own_coordinates ? 1 : 0);

  SetRuleTexture(transition.rule.get());
  // An effect that is present but not loaded falls back on the hard edge.
  const bool soft = transition.effect && transition.effect->IsLoaded();
  soft ? DrawWithSoftEdge(visual) : DrawWithHardEdge(visual);
  // Later draws would otherwise find the rule still bound to this stage.
  SetRuleTexture(nullptr);
}
