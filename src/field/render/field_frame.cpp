/*
 * Draws a frame as a chain of passes over the same maps, each with its own target and value of
 * FieldPass. The reflection and under-water images come first, because the main pass reads them;
 * the main pass then goes to the scene image if there is one, and the glare carries that image to
 * the real target. DrawFieldMap brings the shared FieldImages up to date before a FrameDrawer
 * looks at them, and the passes share the device state, so what one changes the next one meets.
 */
#include "field/render/field_frame.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "device/graphics/application.h"
#include "device/graphics/camera.h"
#include "device/graphics/drawing.h"
#include "device/graphics/geometry/rotations.h"
#include "field/format/field_env.h"
#include "field/render/background.h"
#include "field/render/field_pass.h"
#include "field/render/glare_streaks.h"
#include "field/render/offscreen_reach.h"
#include "field/render/render_caps.h"
#include "field/render/render_targets.h"
#include "platform/gfx/scoped.h"
#include "platform/image/argb.h"

namespace {

// The base states leave the alpha test off but ready: once it is turned on, an alpha of 96 or more
// out of 255 passes.
constexpr uint32_t alpha_reference = 0x60;
constexpr uint32_t under_water_clear = 0xFFFFFFFF;
/// How much of the scene stays under the streaks of the glare.
constexpr uint32_t glare_base_colour = 0xFFD9D9D9;

uint32_t LightColour(const gfx::State& state) {
  if (!state.lighting || !state.lights[0].enabled) return argb::white;
  const gfx::Color& c = state.lights[0].light.diffuse;
  return argb::pack(argb::channel_byte(c.a), argb::channel_byte(c.r), argb::channel_byte(c.g), argb::channel_byte(c.b));
}

void ClearTarget(std::optional<uint32_t> colour) {
  if (gfx::Device* device = D3D_Device())
    device->clear({.color = colour, .depth = 1.0f, .stencil = FieldHasStencil() ? std::optional(0u) : std::nullopt});
}

// Covers the whole target with the viewport, as the offscreen images need; the main and final
// images get theirs from SetFieldViewport, since they may fill only a part.
void SetTarget(const D3DTexture* target) {
  D3D_SetRenderTarget(target);
  if (target) D3D_SetViewport({0, 0, target->TextureSize().width, target->TextureSize().height, 0, 1});
}

void SetBaseStates(gfx::State& state) {
  state.samplers[0].set_address(gfx::Address::Wrap);
  state.blend.enabled = false;
  state.alpha_test = {.enabled = false, .compare = gfx::Compare::GreaterEqual, .reference = alpha_reference};
  state.depth.test = true;
  for (int stage = 0; stage < 2; ++stage) {
    const gfx::StageOp op = stage == 0 ? gfx::StageOp::Modulate : gfx::StageOp::Disable;
    state.stages[stage].color = {op, gfx::StageArg::Texture, gfx::StageArg::Current};
    state.stages[stage].alpha = {op, gfx::StageArg::Texture, gfx::StageArg::Current};
  }
}

/// Draws a part of the scene onto the same pixels of the target. Texels meet pixels one to one, where every filter
/// gives the same picture and the point filter is the cheapest.
void CopyScene(const D3DTexture& scene, const math::RectF& part, uint32_t colour) {
  gfx::Sampler& sampler = D3D_State().samplers[0];
  const gfx::Scoped minification(sampler.min_filter, gfx::Filter::Point);
  const gfx::Scoped magnification(sampler.mag_filter, gfx::Filter::Point);
  scene.DrawQuad(part, part, colour);
}

/// A point mirrored in the water's surface.
math::Vector3 Mirrored(math::Vector3 point) {
  // Drops a perpendicular to the plane and goes as far again beyond its foot: over water at height
  // 0, a point at height 5 lands at -5. Without an intersection the point stays where it is.
  const auto foot = math::intersect_line(WaterPlane, point, point - WaterNormal);
  return foot ? *foot * 2 - point : point;
}

// Lives for one frame and only borrows the target, environment and map, of which each may be null.
class FrameDrawer {
 public:
  FrameDrawer(const D3DTexture* target, const SFieldEnv* env, CFieldMap* map)
      : target_(target), env_(env), map_(map), state_(D3D_State()) {}

  void Draw(const std::optional<math::Rect>& rect);

 private:
  void Reflection();
  void UnderWater();
  void Main();
  void Glare();
  void Streaks();

  const D3DTexture* target_;
  const SFieldEnv* env_;
  CFieldMap* map_;
  gfx::State& state_;
  const D3DTexture* main_ = nullptr;
  math::Rect rect_;
  SFrameStartStates start_;
};

void FrameDrawer::Draw(const std::optional<math::Rect>& rect) {
  gfx::Device& device = *D3D_Device();
  const gfx::TexturePtr saved_target = device.target();
  // With a scene image the target is not touched until the glare copies the finished picture into
  // it.
  main_ = FieldImages.scene ? FieldImages.scene.get() : target_;
  SetBaseStates(state_);
  start_ = {state_.lighting, state_.ambient, state_.fog.enabled, state_.fog.color, LightColour(state_)};
  const math::Size size = main_ ? main_->ImageSize() : D3D_BackBufferRect().size();
  rect_ = rect.value_or(math::Rect::at({}, size));
  // An image that nothing of this frame reads is left as it is; a frame that reads it draws it anew.
  const OffscreenReaders read = DrawUnreadOffscreenImages ? OffscreenReaders{true, true} : OffscreenImagesRead();
  if (FieldImages.reflect) {
    if (read.reflect)
      Reflection();
    else
      state_.clip.enabled = false;  // As the reflection leaves it.
  }
  if (FieldImages.under && read.under) UnderWater();
  Main();
  if (FieldImages.scene) Glare();
  if (FieldPassHook) FieldPassHook(field_stage::frame_end, field_pass::main, nullptr);
  // The caller gets its target back but keeps the frame's viewport, which is therefore read before
  // the target changes and set after it.
  const gfx::Viewport viewport = state_.viewport;
  device.set_target(saved_target);
  D3D_SetViewport(viewport);
}

void FrameDrawer::Reflection() {
  SetTarget(FieldImages.reflect.get());
  ClearTarget(FieldClearColour(env_));

  const ViewParameters saved_view = D3DApp->view;
  const math::Matrix saved_view_matrix = state_.view;
  const math::Matrix saved_projection = state_.projection;
  // The mirror image of the vertical is the exact opposite of the vertical turned by twice the
  // water's tilt. Over level water this stays (0, 1, 0) while the true mirror image is (0, -1, 0);
  // the negated projection element below makes up for the sign.
  const math::Vector3 up = transform_normal({0, 1, 0}, WaterTilt(2));
  D3D_SetViewMatrix(Mirrored(saved_view.eye), Mirrored(saved_view.target), up);
  state_.projection.m[1][1] = -state_.projection.m[1][1];

  const double time = map_ && map_->model ? map_->model->time : 0;
  if (FieldImages.sky && env_) DrawFieldSky(*FieldImages.sky, *env_, time, start_);
  state_.lighting = start_.lighting;
  state_.ambient = start_.ambient;
  state_.fog.enabled = start_.fog;
  // Turned on only after the sky, so that the water plane cuts the models and not the sky's quad.
  state_.clip = {.enabled = true, .plane = WaterPlane};
  FieldPass = field_pass::reflection;
  DrawFieldPass(map_);

  D3DApp->view = saved_view;
  state_.view = saved_view_matrix;
  state_.projection = saved_projection;
  state_.clip.enabled = false;
}

void FrameDrawer::UnderWater() {
  // Uses the ordinary camera, and so relies on the reflection having put the view and projection
  // back.
  SetTarget(FieldImages.under.get());
  ClearTarget(under_water_clear);
  FieldPass = field_pass::under_water;
  DrawFieldPass(map_);
}

void FrameDrawer::Main() {
  D3D_SetRenderTarget(main_);
  SetFieldViewport(rect_);
  // Without an environment nothing is cleared here, and the map is drawn over what the target
  // already holds.
  if (FieldImages.background && env_)
    DrawFieldBackground(rect_, *FieldImages.background, FieldClearColour(env_), *env_, start_);
  else if (env_)
    ClearTarget(FieldClearColour(env_));
  FieldPass = field_pass::main;
  DrawFieldPass(map_);
  FieldPass = field_pass::main;
}

void FrameDrawer::Glare() {
  const D3DTexture& scene = *FieldImages.scene;
  // Streaks need the environment's steps; a frame drawn without one only copies the scene.
  const D3DTexture* glare = env_ ? FieldImages.glare.get() : nullptr;
  // Keeps filtering at the image's border from mixing in texels of the opposite edge.
  state_.samplers[0].set_address(gfx::Address::Clamp);
  state_.alpha_test.enabled = state_.blend.enabled = false;
  state_.blend.color = {gfx::BlendFactor::One, gfx::BlendFactor::Zero};
  state_.fog.enabled = state_.lighting = state_.specular = false;
  state_.depth.test = state_.depth.write = false;
  const math::RectF part = math::RectF::from(rect_);
  if (glare) {
    SetTarget(glare);
    scene.DrawQuad(math::RectF::from(math::Rect::at({}, glare->TextureSize())), part, argb::white);
  }
  D3D_SetRenderTarget(target_);
  SetFieldViewport(rect_);
  if (!glare) {
    CopyScene(scene, part, argb::white);
  } else {
    // Blending is still off, so this replaces the target with the scene at 217/255, about 85
    // percent, leaving room for the streaks that are added next.
    CopyScene(scene, part, glare_base_colour);
    state_.blend = {.enabled = true, .color = {gfx::BlendFactor::One, gfx::BlendFactor::One}};
    Streaks();
    state_.blend.color = gfx::alpha_blending;
    // Lays the sharp scene over the streaks again, with this argument as its opacity: 0.25 gives
    // about a quarter scene and three quarters of what is there.
    if (env_->glareArgs[2] > 0)
      CopyScene(scene, part, argb::with_alpha(argb::white, argb::channel_byte(env_->glareArgs[2])));
  }
  state_.samplers[0].set_address(gfx::Address::Wrap);
}

/// Copies of the reduced image, each drawn whole onto the scene pushed out in one direction of the streaks.
void FrameDrawer::Streaks() {
  const int directions = env_->glareSteps[0];
  const int steps = env_->glareSteps[1];
  const float length = env_->glareArgs[0];
  const math::Size screen = D3D_BackBufferRect().size();
  const float width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
  const math::RectF base = math::RectF::from(rect_);
  std::vector<Streak> streaks;
  const auto add = [&](const math::RectF& quad, float intensity) {
    const uint8_t v = argb::channel_byte(intensity);
    streaks.push_back({quad, argb::pack(0xFF, v, v, v)});
  };
  if (directions >= 2) {
    // Shared out over the copies so that more of them do not brighten the sum: a strength of 0.8
    // over 4 directions and 4 steps gives 0.05 each.
    const float intensity = env_->glareArgs[1] / static_cast<float>(directions * steps);
    for (int i = 0; i < directions; ++i) {
      // The half step turns the streaks off the axes: 4 directions point to 45, 135, 225 and 315
      // degrees.
      const float angle =
          (static_cast<float>(i) + 0.5f) * 2 * std::numbers::pi_v<float> / static_cast<float>(directions);
      for (int j = 1; j <= steps; ++j) {
        const float d = static_cast<float>(j) / static_cast<float>(steps);
        const float ox = width * length * d * std::cos(angle);
        const float oy = height * length * d * std::sin(angle);
        // Only the edges facing the streak move, so the copy is stretched and still covers the
        // whole rectangle.
        math::RectF quad = base;
        (ox >= 0 ? quad.right : quad.left) += ox;
        (oy >= 0 ? quad.bottom : quad.top) += oy;
        add(quad, intensity);
      }
    }
  } else {
    const float intensity = env_->glareArgs[1] / static_cast<float>(steps);
    for (int j = 1; j <= steps; ++j) {
      const float d = static_cast<float>(j) / static_cast<float>(steps);
      // With fewer than two directions the copies grow evenly about the centre. At a width of 1000
      // and a length of 0.1 the last step adds 50 pixels on either side.
      const float ox = width * length * d * 0.5f, oy = height * length * d * 0.5f;
      add({base.left - ox, base.top - oy, base.right + ox, base.bottom + oy}, intensity);
    }
  }
  DrawStreaks(*FieldImages.glare, streaks, rect_);
}

}  // namespace

uint32_t FieldClearColour(const SFieldEnv* env) {
  // Zero counts as unset, so a black background has to be given with a nonzero alpha, as
  // 0xFF000000.
  if (env && env->bgColor != 0) return env->bgColor;
  const gfx::Fog& fog = D3D_State().fog;
  return fog.enabled ? fog.color : argb::black;
}

math::Matrix WaterTilt(float times) {
  // Has to come before normalize, which has no direction to give for a zero vector. The normal is
  // normalized here because averaging the water of several maps can leave it shorter than 1.
  if (length(WaterNormal) == 0) return {};
  const AxisAngle tilt = RotationAxisBetween({0, 1, 0}, normalize(WaterNormal));
  return math::Matrix::rotation_axis(tilt.axis, tilt.angle * times);
}

void DrawFieldMap(const D3DTexture* target, const SFieldEnv* env, const std::optional<math::Rect>& rect,
                  CFieldMap* map) {
  if (!D3D_Device()) return;
  if (!map && !FieldMapList.empty()) map = FieldMapList.front();
  // Precedes the drawer, which picks its passes and main target by the images that exist. Without
  // an environment the images stay as they were.
  if (env) PrepareFieldTargets(*env, map);
  FrameDrawer(target, env, map).Draw(rect);
}
