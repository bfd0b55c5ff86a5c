/*
 * Draws one pass over the field's models, one blend group after another, changing the shared
 * device state between groups. A PassDrawer lives for a single call: it marks clip parts in the
 * stencil, draws the opaque groups in colour, repeats them for shadow casters and receivers where
 * shadows apply, then draws the blended groups. Groups often rely on the state that the one before
 * left, so their order matters. Bits set in FieldPass during the shadow iterations tell the
 * material drawing which kind of draw is wanted.
 */
#include "field/render/field_pass.h"

#include <algorithm>
#include <optional>

#include "device/graphics/application.h"
#include "field/render/material_drawing.h"
#include "field/render/shadow_map.h"
#include "platform/gfx/scoped.h"

namespace {

using gfx::BlendFactor;
using namespace blend_code;
using material_flag::plain;

// Parts with this flag split the alpha group in two: Translucent draws the plain ones, SeeThrough
// draws these at the very end.
constexpr uint32_t see_through = material_flag::trans;
constexpr uint32_t plain_or_see_through = plain | see_through;
/// The stencil value of the pixels that clip parts cover.
constexpr uint32_t clip_mark = 1;

enum class Iteration { Colour, Casters, Receivers };

/// The filters of sampler 0 as the pass found them; reduced, no filter is above linear.
struct Filters {
  gfx::Filter minification, magnification;
  uint32_t anisotropy;

  static Filters Saved() {
    const gfx::Sampler& sampler = D3D_State().samplers[0];
    return {sampler.min_filter, sampler.mag_filter, sampler.max_anisotropy};
  }
  // Works from the saved filters, not from the current ones, so calling it twice changes nothing
  // more. It relies on the order of the Filter values: one above linear becomes linear, a lower
  // one stays.
  void Reduce() const {
    SetSamplerFilters(0, 1, std::min(minification, gfx::Filter::Linear), std::min(magnification, gfx::Filter::Linear),
                      0);
  }
  void Restore() const { SetSamplerFilters(0, 1, minification, magnification, anisotropy); }
};

class PassDrawer {
 public:
  explicit PassDrawer(CFieldMap* map) : map_(map), state_(D3D_State()) {}

  bool Run();

 private:
  void Draw(int32_t blend, uint32_t mask = plain_or_see_through) { DrawModels(blend, all_layers, mask, map_); }
  void Sorted(int32_t blend, uint32_t mask = plain_or_see_through) { DrawModelsSorted(blend, all_layers, mask, map_); }
  bool Used(int32_t blend) const { return GetModelLayerMax(blend) != -1; }
  // Without a hook the pass goes on. A zero from the hook becomes false here and travels up
  // through the callers until DrawFieldPass gives 0.
  bool Hook(uint32_t stage) const { return !FieldPassHook || FieldPassHook(stage, FieldPass, map_) != 0; }
  void Blend(BlendFactor source, BlendFactor destination) { state_.blend.color = {source, destination}; }
  void Cull() { state_.cull = cull_; }

  void MarkClipParts();
  bool Opaque(Iteration iteration);
  void Pockets(Iteration iteration);
  bool Blended();
  bool Soft();
  bool Filtering();
  bool Translucent();
  bool Unlit(int32_t blend, uint32_t stage, BlendFactor source, BlendFactor destination);
  void SeeThrough();

  CFieldMap* map_;
  gfx::State& state_;
  Filters filters_{};
  gfx::Cull cull_ = gfx::Cull::CounterClockwise;
  // Null unless this pass draws shadows. Run clears it when Fit fails, and SeeThrough reads it to
  // decide on a second iteration.
  CShadowMap* shadow_ = nullptr;
};

bool PassDrawer::Run() {
  // A mirrored view reverses the winding of triangles, so the reflection culls the opposite side.
  cull_ = (FieldPass & field_pass::reflection) ? gfx::Cull::Clockwise : gfx::Cull::CounterClockwise;
  Cull();
  if (!Hook(field_stage::pass_begin)) return false;
  // What the owner's first drawing left is what the pass puts back.
  filters_ = Filters::Saved();
  state_.depth.write = true;
  // The same geometry drawn again yields equal depths, which Less would reject.
  state_.depth.compare = gfx::Compare::LessEqual;
  state_.blend.enabled = state_.alpha_test.enabled = false;
  // The marks must be down before Opaque, whose first step tests pockets against them.
  if (FieldRenderFlags & material_flag::clip) MarkClipParts();

  const bool main = !(FieldPass & field_pass::offscreen);
  if (FieldShadowMap && (FieldRenderFlags & field_render::shadow) && main) {
    shadow_ = FieldShadowMap.get();
    shadow_->SetLight(state_.lights[0].light);
  }
  if (!Opaque(Iteration::Colour)) return false;
  if (shadow_) {
    if (succeeded(shadow_->Fit())) {
      if (!Opaque(Iteration::Casters) || !Opaque(Iteration::Receivers)) return false;
      shadow_->End();
    } else {
      shadow_ = nullptr;  // Nothing of the receivers is in view: no shadows this frame.
    }
    // These are the states that the colour iteration ends with. They are set again whether or not
    // Fit succeeded, because Soft draws the step group without choosing any itself.
    state_.cull = gfx::Cull::None;
    state_.blend.enabled = true;
    state_.alpha_test.enabled = false;
    Blend(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
  }
  if (!Blended()) return false;
  filters_.Restore();
  return true;
}

void PassDrawer::MarkClipParts() {
  const gfx::Scoped shading(state_.shading, gfx::Shading::Flat);
  state_.depth.test = state_.depth.write = false;
  // Only pixels still at 0 pass and go to 1. Where two clip parts overlap, the first turns 0 into
  // 1 and the second fails the compare, so the value stays at clip_mark instead of reaching 2.
  state_.stencil = {.enabled = true, .compare = gfx::Compare::Equal, .pass = gfx::StencilOp::Increment, .reference = 0};
  filters_.Reduce();
  {
    // Zero times the source plus one times the target leaves the colours unchanged; the draw is
    // for the stencil alone.
    const gfx::Scoped blend(state_.blend, {.enabled = true, .color = {BlendFactor::Zero, BlendFactor::One}});
    Draw(copy, material_flag::clip);
  }
  filters_.Restore();
  state_.depth.test = state_.depth.write = true;
  state_.stencil.enabled = false;
}

void PassDrawer::Pockets(Iteration iteration) {
  if (!(FieldRenderFlags & material_flag::pocket)) return;
  // The marks belong to the camera's picture, so drawing into the shadow map does not test them.
  if (iteration == Iteration::Casters) {
    Draw(copy, material_flag::pocket);
    return;
  }
  // Keep leaves the marks unchanged, so the receivers iteration can test the same ones after the
  // colour iteration.
  state_.stencil = {
      .enabled = true, .compare = gfx::Compare::Equal, .pass = gfx::StencilOp::Keep, .reference = clip_mark};
  if (iteration == Iteration::Receivers) {
    Draw(copy, material_flag::pocket);
  } else {
    state_.blend.enabled = true;
    Blend(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    Draw(copy, material_flag::pocket);
    // The copy group that follows in Opaque has to be drawn unblended.
    state_.blend.enabled = false;
    Blend(BlendFactor::One, BlendFactor::Zero);
  }
  state_.stencil.enabled = false;
}

// Runs the same groups for all three iterations: pockets, copy, the alpha-tested mask and anti,
// then sorted copya and copym. On success it leaves blending on, the alpha test off and culling
// off.
bool PassDrawer::Opaque(Iteration iteration) {
  const bool colour = iteration == Iteration::Colour;
  Cull();
  state_.blend.enabled = state_.alpha_test.enabled = false;
  Blend(BlendFactor::One, BlendFactor::Zero);
  if (iteration == Iteration::Casters) {
    filters_.Reduce();
    shadow_->BeginCasters();
    // DrawFieldMaterial reads this bit to draw casters instead of colour, so it has to be set
    // before the first draw and cleared after the last.
    FieldPass |= field_pass::casters;
  } else if (iteration == Iteration::Receivers) {
    shadow_->BeginReceivers();
    FieldPass |= field_pass::receivers;
  }
  Pockets(iteration);
  Draw(copy);
  state_.cull = gfx::Cull::None;
  state_.alpha_test.enabled = true;
  if (Used(mask)) {
    // Casters already run with reduced filters; a Restore here would end that halfway through
    // their iteration.
    if (colour) filters_.Reduce();
    Draw(mask);
    if (colour) filters_.Restore();
  }
  Draw(anti);
  Cull();
  if (!Hook(field_stage::opaque)) return false;
  // The other iterations keep the factors in force since their Begin call.
  if (colour) Blend(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
  state_.blend.enabled = true;
  state_.alpha_test.enabled = false;
  Sorted(copya);
  state_.cull = gfx::Cull::None;
  if (Used(copym)) {
    state_.alpha_test.enabled = true;
    if (colour) filters_.Reduce();
    Draw(copym);
    if (colour) filters_.Restore();
    state_.alpha_test.enabled = false;
  }
  // See-through parts of the alpha group cast shadows, cut out by the alpha test; the plain ones
  // of that group are not drawn as casters. The colour and receivers draws of see-through parts
  // wait for SeeThrough.
  if (iteration == Iteration::Casters && (FieldRenderFlags & see_through)) {
    Cull();
    state_.alpha_test.enabled = true;
    Sorted(alpha, see_through);
    state_.alpha_test.enabled = false;
  }
  if (iteration == Iteration::Casters) {
    FieldPass &= ~field_pass::casters;
    shadow_->EndCasters();
  } else if (iteration == Iteration::Receivers) {
    FieldPass &= ~field_pass::receivers;
    shadow_->EndReceivers();
  }
  return true;
}

/// A group drawn with the light, fog and highlights off, as light that adds to or takes from the scene.
bool PassDrawer::Unlit(int32_t blend, uint32_t stage, BlendFactor source, BlendFactor destination) {
  // The scoped values return only after the hook has run, so the hook too sees fog, highlights and
  // light off.
  const gfx::Scoped fog(state_.fog.enabled, false);
  const gfx::Scoped specular(state_.specular, false);
  const gfx::Scoped lighting(state_.lighting, false);
  Blend(source, destination);
  Draw(blend);
  return Hook(stage);
}

bool PassDrawer::Blended() {
  if (!Soft() || !Filtering() || !Translucent()) return false;
  SeeThrough();
  return true;
}

/// The step group, then the soft blended and soft additive parts.
bool PassDrawer::Soft() {
  Draw(step);
  if (!Hook(field_stage::step)) return false;
  // The filters stay reduced for all the groups that follow, until Run restores them after
  // Blended.
  filters_.Reduce();
  state_.cull = gfx::Cull::None;
  Blend(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
  // Blended parts are still tested against the depth of the opaque ones but do not hide each
  // other. Writing stays off until the next Run.
  state_.depth.write = false;
  Sorted(alpha0);
  state_.cull = gfx::Cull::None;
  if (!Hook(field_stage::alpha0)) return false;
  // Fog stays as it is for the soft additive group; only the highlights and the light go.
  const gfx::Scoped specular(state_.specular, false);
  const gfx::Scoped lighting(state_.lighting, false);
  Blend(BlendFactor::SrcAlpha, BlendFactor::One);
  Draw(add0);
  return Hook(field_stage::add0);
}

/// The parts that multiply the scene, and those that take their colour from it.
bool PassDrawer::Filtering() {
  state_.cull = gfx::Cull::None;
  state_.depth.write = false;
  // The result is target times source: white leaves the scene alone, 0.5 halves it. The sub group
  // below uses one minus the source, so there black changes nothing and 0.25 keeps three quarters.
  Blend(BlendFactor::Zero, BlendFactor::SrcColor);
  if (Used(multi)) Draw(multi);
  if (!Hook(field_stage::multi)) return false;
  return Unlit(sub, field_stage::sub, BlendFactor::Zero, BlendFactor::InvSrcColor);
}

/// The blended groups back to front, the soft edges of the cut-outs among them, and the additive parts.
bool PassDrawer::Translucent() {
  state_.cull = gfx::Cull::None;
  Blend(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
  state_.depth.write = false;
  Sorted(alpha, plain);
  state_.cull = gfx::Cull::None;
  if (!Hook(field_stage::alpha)) return false;
  if (Used(anti)) {
    state_.alpha_test.enabled = true;
    // Opaque drew these parts with the usual GreaterEqual test. Less takes exactly the pixels that
    // failed it, the faint edges, and blends them. GreaterEqual must come back afterwards, since
    // Opaque enables the test without setting its compare.
    state_.alpha_test.compare = gfx::Compare::Less;
    Draw(anti);
    state_.alpha_test.enabled = false;
    state_.alpha_test.compare = gfx::Compare::GreaterEqual;
  }
  Sorted(alpha2);
  state_.cull = gfx::Cull::None;
  if (!Hook(field_stage::alpha2)) return false;
  if (!Unlit(add, field_stage::add, BlendFactor::SrcAlpha, BlendFactor::One)) return false;
  // Unlit left the additive factors in place.
  Blend(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
  Sorted(alpha3);
  state_.cull = gfx::Cull::None;
  return Hook(field_stage::alpha3);
}

// Draws the see-through half of the alpha group last, over everything else. With shadows there is
// a second round as receivers, because the receivers iteration of Opaque leaves this group out.
void PassDrawer::SeeThrough() {
  if (!(FieldRenderFlags & see_through)) return;
  const int iterations = shadow_ ? 2 : 1;
  for (int i = 0; i < iterations; ++i) {
    const bool receivers = i == 1;
    if (receivers) {
      // Run has already ended the shadow map, so it is fitted anew. On failure the parts keep the
      // colour from the first round and get no shadow.
      if (failed(shadow_->Fit())) break;
      shadow_->BeginReceivers();
      FieldPass |= field_pass::receivers;
    }
    Cull();
    if (!receivers) Blend(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    Sorted(alpha, see_through);
    state_.alpha_test.enabled = false;
    if (receivers) {
      FieldPass &= ~field_pass::receivers;
      shadow_->EndReceivers();
      shadow_->End();
    }
  }
}

}  // namespace

// Gives 0 without an application as well as when the hook ends the pass.
int DrawFieldPass(CFieldMap* map) {
  if (!D3DApp) return 0;
  return PassDrawer(map).Run() ? 1 : 0;
}
