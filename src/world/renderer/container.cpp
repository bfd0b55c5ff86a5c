/*
 * Draws a scene's frame: it sets up the view, lets the renderers prepare, advances the effects,
 * runs the 3D passes, and finally draws the flat drawers and the labels on top. A renderer node is
 * kept both in the drawer list and in `renderers_`, and the passes walk the second. Each pass
 * pairs one kind of renderer drawing with the effect slots that share its blend. Device states are
 * changed through scoped objects, so each step hands back what it found.
 */
#include "world/renderer/container.h"

#include <initializer_list>
#include <utility>

#include "base/files/resource_path.h"
#include "device/graphics/state/blends.h"
#include "device/graphics/state/drawing_states.h"
#include "device/graphics/state/guards.h"
#include "effect/light/light.h"
#include "effect/list/effect_list.h"
#include "effect/list/effect_pass.h"
#include "effect/list/slot.h"
#include "effect/particle/billboard_camera.h"
#include "vlib/node/advancer.h"
#include "vlib/node/weak_entries.h"
#include "world/core/core.h"
#include "world/drawer/screen_view.h"
#include "world/renderer/camera.h"

namespace velmo::renderer {
namespace {

namespace blend = graphic::blend_index;

constexpr int32_t shadow_mip_levels = 1;
constexpr uint32_t least_alpha = 8;

// Slope-scaled depth biases. A later pass wins over what an earlier one drew in the same plane.
constexpr float no_bias = 0;
// The steps grow from pass to pass, so additive parts win over blended ones and topmost parts over
// both. A surface that faces the camera squarely has no slope and gets no offset; there the
// less-or-equal depth test lets the later pass win.
constexpr float blended_bias = -0.01f;
constexpr float additive_bias = -0.02f;
constexpr float topmost_bias = -0.03f;

/// Brackets the drawing of effects. Only the outermost sets up their camera and lights.
class [[nodiscard]] effect_scope_t {
 public:
  effect_scope_t() {
    // Members are initialised before this body runs, so `nested_` has already counted this scope:
    // the outermost one sees 1.
    if (depth_ > 1) return;
    UpdateBillboardCamera();
    ApplyEffectLights();
  }

 private:
  static inline int depth_ = 0;
  scoped_count_t nested_{depth_};
};

/// For what is drawn into a finished scene: hidden by it, but hiding nothing.
class [[nodiscard]] translucent_state_t {
  // Must stay the first member, since the others are initialised from it in the order of their
  // declaration.
  gfx::State& state_ = D3D_State();
  gfx::Scoped<bool> blending_{state_.blend.enabled, true};
  gfx::Scoped<bool> depth_write_{state_.depth.write, false};
  gfx::Scoped<bool> depth_test_{state_.depth.test, true};
  gfx::Scoped<bool> fog_{state_.fog.enabled, false};
  graphic::scoped_filter_t filter_{gfx::Filter::Linear};
};

// Opens a scope of its own, so it works alone as well as inside `draw`, where the camera and
// lights are not set up again. The slots are drawn in the order given.
void draw_effects(int32_t blend_index, std::initializer_list<Slot> slots) {
  const effect_scope_t scope;
  const graphic::scoped_blend_t preset(blend_index);
  // Comes after the preset so that blending is on whatever the preset chose.
  const gfx::Scoped blending(D3D_State().blend.enabled, true);
  for (const Slot slot : slots) DrawEffectPass(EffectType(slot), scene_effect_mask);
}

void draw_labels() {
  const translucent_state_t translucent;
  draw_effects(blend::alpha, {Slot::Label});
}

}  // namespace

// Collects scene time between draws, because steps and draws need not alternate. Two steps of
// 0.016 before a draw move the effects by 0.032, and a second draw without a step moves them by 0.
// Time does not count while the scene is not running.
class container_t::effect_advancer_t final : public advancer::node_t {
 public:
  void advance(const core::step_input_t& step) override {
    if (step.running) time_ += step.advance_dt;
  }

  double take_time() { return std::exchange(time_, 0); }

 private:
  double time_ = 0;
};

container_t::container_t(core::core_t& core)
    : effects_(std::make_shared<effect_advancer_t>()),
      shadow_texture_(GetResourcePath(ResourceKey::Picture, "shadow2"), shadow_mip_levels) {
  core.advancers.add(effects_);
}

// The node goes into two lists, and `add`, `remove` and `clear` must keep them in step. Otherwise
// the passes would miss a node or go on with one that was removed.
void container_t::add(const std::shared_ptr<drawer::base_node_t>& node) {
  drawer::container_t::add(node);
  renderers_.add(std::dynamic_pointer_cast<node_t>(node));
}

void container_t::remove(const drawer::base_node_t* node) {
  drawer::container_t::remove(node);
  if (const auto* renderer = dynamic_cast<const node_t*>(node)) renderers_.remove(renderer);
}

void container_t::clear() {
  drawer::container_t::clear();
  renderers_.clear();
}

void container_t::draw() {
  const graphic::scene_state_t scene;
  const gfx::Scoped texture(D3D_State().textures[0]);
  // Comes first because it fills `frame_capture`, which the renderers are given below, and because
  // the effect scope sets up its billboard camera from a view that should be this frame's.
  setup_view();
  const effect_scope_t scope;
  const graphic::view_t root = graphic::screen_view();
  pre_draw(root);
  renderers_.for_each([](const std::shared_ptr<node_t>& node) { node->render(frame_capture); });
  // After the renderers have prepared and before the first pass, so all passes of a frame show the
  // effects at the same moment.
  update_effects();
  // Reset in each frame, so `draw_drawers` covers all orders unless something raises it in
  // between.
  first_drawer_order = std::numeric_limits<int32_t>::min();
  render_3d(root);
  // Clears only the stencil, so the drawers start from zero there while the picture and its depth
  // stay.
  if (gfx::Device* device = D3D_Device()) device->clear({.stencil = 0});
  draw_drawers(root);
  draw_labels();
}

void container_t::setup_view() {
  setup_camera();
  capture_view();
}

void container_t::reset_effects() {
  // Without the advancer, `update_effects` returns early, and later draws no longer move the
  // effects.
  effects_.reset();
  ClearAllEffects();
}

void container_t::update_effects() {
  if (!effects_) return;
  // Limits the update to the scene's own effects. The previous mask returns at the end of the
  // function.
  const gfx::Scoped mask(globalUpdateMask, scene_effect_mask);
  UpdateAllEffects(effects_->take_time());
}

void container_t::render_3d(const graphic::view_t&) {
  const translucent_state_t translucent;
  const graphic::scoped_blend_ex_t standard(graphic::raw_blend_ex_t::standard);
  // The order matters: darkening lies beneath the blended parts, and light is added over both. The
  // topmost parts use the alpha blend again but come last, with the strongest bias.
  constexpr std::pair<int32_t, pass_kind_t> stages[] = {{blend::darken, pass_kind_t::darkening},
                                                        {blend::alpha, pass_kind_t::blended},
                                                        {blend::additive, pass_kind_t::additive},
                                                        {blend::alpha, pass_kind_t::topmost}};
  for (const auto& [blend_index, kind] : stages) {
    const graphic::scoped_blend_t preset(blend_index);
    run_pass(kind);
  }
}

void container_t::run_pass(pass_kind_t kind) {
  switch (kind) {
    case pass_kind_t::cut_out:
      run_shadows();
      draw_effects(blend::alpha, {Slot::Unlit, Slot::CutOut});
      break;
    case pass_kind_t::blended:
      // Only the renderers write depth here. Their states end with the call, so the effects that
      // follow are drawn under the caller's depth settings.
      run_renderers(pass_t::blended, true, blended_bias);
      draw_effects(blend::alpha, {Slot::Blended});
      break;
    case pass_kind_t::additive:
      run_renderers(pass_t::additive, false, additive_bias);
      draw_effects(blend::additive, {Slot::Additive});
      break;
    case pass_kind_t::darkening:
      run_renderers(pass_t::darkening, false, no_bias);
      draw_effects(blend::darken, {Slot::Darkening});
      break;
    case pass_kind_t::translucent: run_renderers(pass_t::translucent, false, blended_bias); break;
    case pass_kind_t::topmost: run_renderers(pass_t::topmost, false, topmost_bias); break;
  }
}

void container_t::run_renderers(pass_t pass, bool depth_write, float slope_bias) {
  gfx::State& state = D3D_State();
  // Keeps the comparison that is in force and sets only the reference, so nearly invisible pixels
  // can be rejected before they write depth.
  const gfx::Scoped alpha_test(state.alpha_test, {true, state.alpha_test.compare, least_alpha});
  const gfx::Scoped depth(state.depth, {true, depth_write, gfx::Compare::LessEqual, state.depth.bias, slope_bias});
  const pass_context_t context{pass};
  // Runs once the pass states are set, so the hook sees them. Only its changes to the alpha test
  // and the depth state are undone here.
  before_renderer_pass(context);
  renderers_.for_each([&](const std::shared_ptr<node_t>& node) { node->render_pass(context); });
}

// Shadows multiply what is already drawn, so they come after the ground they fall on. They write
// no depth and hide nothing from later passes.
void container_t::run_shadows() {
  shadow_texture_.load();
  const graphic::scoped_blend_ex_t multiply(graphic::raw_blend_ex_t::preset(blend::multiply));
  const gfx::Scoped blending(D3D_State().blend.enabled, true);
  const graphic::scoped_texture_t texture(0, shadow_texture_.texture());
  // Clamping keeps the texture from repeating where coordinates leave the range from 0 to 1.
  const ScopedSamplerState clamp_u(&gfx::Sampler::address_u, gfx::Address::Clamp);
  const ScopedSamplerState clamp_v(&gfx::Sampler::address_v, gfx::Address::Clamp);
  run_renderers(pass_t::shadow, false, no_bias);
}

void container_t::draw_drawers(const graphic::view_t& root) {
  const graphic::flat_state_t flat;
  // Starts at the order that stands after the 3D passes.
  draw_range(root, first_drawer_order, std::numeric_limits<int32_t>::max());
}

}  // namespace velmo::renderer
