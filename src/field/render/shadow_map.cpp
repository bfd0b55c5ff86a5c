/*
 * Fits a light's view to the visible receivers, then sets the device and the effect up for a
 * caster pass and a receiver pass. FitLight leaves its result in lightView_ and lightProjection_,
 * which both passes and SetMatrices read, so Fit has to succeed before either pass begins.
 * SetEffectCamera switches the camera between the passes: the light for casters, the scene's own
 * for receivers. savedStates_ and savedTarget_ hold what must be put back and also tell whether
 * there is anything to put back. The box that the fit starts from is public and can be filled
 * through GrowReceiverBounds.
 */
#include "field/render/shadow_map.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "device/graphics/geometry/rotations.h"
#include "device/graphics/resources/resource_lock.h"
#include "field/format/material_extend.h"
#include "field/render/shadow_focus.h"

using platform::Result;

namespace {

/// The distance, in light-view units, at which the warp's near plane lies from the eye's side.
constexpr float warp_near_distance = 10;
/// Below this the view looks along the light, and a perspective warp would divide by nearly nothing.
constexpr float parallel_sine = 1e-3f;
constexpr uint32_t caster_clear_colour = 0x00FFFFFF;

bool ReceivesShadowInGroup(const SModelSubset& subset) {
  if (!subset.extend || !(subset.flags & material_flag::receiver)) return false;
  switch (subset.blend) {
    case blend_code::copy:
    case blend_code::copya:
    case blend_code::copym:
    case blend_code::mask:
    case blend_code::anti: return true;
    default: return false;
  }
}

math::Box Bounds(const ShadowPoints& points, const math::Matrix& transform) {
  if (points.empty()) return {};
  // The box starts from a real point, so that the origin is not drawn into the bounds.
  const math::Vector3 first = transform_coord(points.front(), transform);
  math::Box box{first, first};
  for (const math::Vector3& point : points) box.include(transform_coord(point, transform));
  return box;
}

bool HasExtent(const math::Box& box) {
  const math::Vector3 size = box.size();
  // The orthographic projection divides by these sizes. A NaN fails the comparisons, and an
  // infinite size fails the last test.
  return size.x > 0 && size.y > 0 && size.z > 0 && std::isfinite(size.x + size.y + size.z);
}

/// The perspective in light space that divides by the light view's y, and the view moved back to make room for it.
struct Warp {
  math::Matrix matrix;
  math::Vector3 eyeShift;
};

std::optional<Warp> WarpFor(float cos_gamma, const math::Box& light_space, math::Vector3 up) {
  const float sin_gamma = std::sqrt(std::max(0.0f, 1 - cos_gamma * cos_gamma));
  if (sin_gamma < parallel_sine) return std::nullopt;
  const float z0 = warp_near_distance / sin_gamma;
  const float depth = std::fabs(light_space.max.y - light_space.min.y);
  // The near distance of light-space perspective shadow maps. With a sine of 1 and a depth of 80,
  // z0 is 10, the root is that of 90 * 10, so near is 40 and far 120, and the eye moves back by 30
  // along `up`.
  const float near = (z0 + std::sqrt((depth * sin_gamma + z0) * z0)) / sin_gamma;
  const float far = near + depth;
  Warp warp;
  // Points are row vectors, so w becomes y, and y from near to far maps to -1 to 1. With near 10
  // and far 30 the terms are 2 and -30: y = 10 gives -10 / 10, and y = 30 gives 30 / 30.
  warp.matrix.m[1][1] = (far + near) / (far - near);
  warp.matrix.m[1][3] = 1;
  warp.matrix.m[3][1] = -2 * far * near / (far - near);
  warp.matrix.m[3][3] = 0;
  warp.eyeShift = up * (warp_near_distance - near);
  return warp;
}

}  // namespace

CShadowMap::CShadowMap() = default;

CShadowMap::~CShadowMap() {
  if (savedTarget_) EndCasters();
  if (savedStates_) End();
}

std::optional<gfx::Format> CShadowMap::ChooseFormat(bool (*supported)(gfx::Format)) {
  for (const gfx::Format format : {gfx::Format::R16F, gfx::Format::R32F})
    if (supported(format)) return format;
  return std::nullopt;
}

Result CShadowMap::CreateTarget(int width, int height) {
  const auto format = ChooseFormat();
  if (!format) return Result::NotAvailable;
  // The old image is let go before the new one is made, but only once a format is known. If the
  // new one fails, target_ stays null and both passes refuse to begin. If only the depth buffer
  // fails, the image stays and the failure is returned.
  target_ = nullptr;
  auto [target, created] = D3D_CreateTexture({width, height}, TextureUsage::RenderTarget, *format, Pool::Default);
  if (failed(created)) return created;
  target->SetName("SHADOWMAP");
  if (target->Texture()) target->Texture()->set_redrawn_each_frame(true);
  target_ = std::move(target);
  depth_ = nullptr;
  auto [depth, made] = D3D_CreateDepthStencilSurface({width, height});
  if (depth) depth->SetName("SHADOWDEPTH");
  depth_ = std::move(depth);
  return made;
}

bool CShadowMap::FitLight() {
  const ViewParameters& camera = D3DApp->view;
  const gfx::State& state = D3D_State();
  const math::Vector3 eye = camera.eye;
  const math::Vector3 light = normalize(light_.direction);
  const math::Vector3 view = normalize(camera.target - eye);
  box.include(eye);
  const ShadowPoints points = ComputeShadowFocus(box, light, state.view * state.projection);
  if (points.empty()) return false;

  // This is the view direction less its part along the light, so the light view's y runs away from
  // the camera and the warp favours what is near. A light of (0, -1, 0) and a view of (0, -0.6,
  // 0.8) give (0, 0, 1) once normalized.
  math::Vector3 up = cross(cross(light, view), light);
  const bool parallel = length(up) == 0;
  up = parallel ? OrthogonalVector(light, {0, 1, 0}) : normalize(up);
  lightView_ = math::Matrix::look_at(eye, eye + light, up);
  math::Box bounds = Bounds(points, lightView_);
  math::Matrix warp;
  if (const auto warped = parallel ? std::nullopt : WarpFor(dot(light, view), bounds, up)) {
    const math::Vector3 shifted = eye + warped->eyeShift;
    lightView_ = math::Matrix::look_at(shifted, shifted + light, up);
    warp = warped->matrix;
    // The first bounds only supplied the depth in y; the moved eye and the warp change every
    // extent, so the points are measured again.
    bounds = Bounds(points, lightView_ * warp);
  }
  // By now lightView_ is new while lightProjection_ is still the old one, so the pair must not be
  // used after a failure.
  if (!HasExtent(bounds)) return false;
  lightProjection_ = warp * math::Matrix::orthographic_off_center(bounds.min.x, bounds.max.x, bounds.min.y,
                                                                  bounds.max.y, bounds.min.z, bounds.max.z);
  return true;
}

Result CShadowMap::Fit() {
  if (!D3DApp || !effect || !effect->IsLoaded()) return Result::Fail;
  if (!FitLight()) return Result::Fail;
  const gfx::State& state = D3D_State();
  // Saved only after the fit has succeeded, and before the passes change anything. The cull mode
  // is kept too, although neither pass sets it, since the draws in between may.
  savedStates_ = SavedStates{state.fog.enabled,        state.specular, state.lighting, state.depth,
                             state.alpha_test.enabled, state.blend,    state.cull};
  effect->SetTechnique("RenderShadowScene");
  return effect->Begin();
}

void CShadowMap::SetEffectCamera(const math::Matrix& view, const math::Matrix& projection) {
  view_ = view;
  projection_ = projection;
  viewProjection_ = view * projection;
}

Result CShadowMap::BeginCasters() {
  if (!target_ || !target_->Texture()) return Result::Fail;
  // Closes a caster pass that is still open; otherwise the shadow image itself would be saved
  // below as the target to return to.
  EndCasters();
  gfx::Device* device = D3D_Device();
  if (!device) return Result::Fail;
  gfx::State& state = D3D_State();
  savedTarget_ = SavedTarget{device->target(), device->depth_buffer(), state.viewport};
  device->set_target(target_->Texture());
  device->set_depth_buffer(depth_ ? depth_->Surface() : nullptr);
  D3D_SetViewport({0, 0, target_->TextureSize().width, target_->TextureSize().height, 0, 1});
  device->clear({.color = caster_clear_colour, .depth = 1.0f});
  state.fog.enabled = state.specular = state.lighting = false;
  state.depth.test = state.depth.write = true;
  state.alpha_test.enabled = false;
  state.blend.enabled = true;
  state.blend.color = gfx::alpha_blending;
  SetEffectCamera(lightView_, lightProjection_);
  effect->SetMatrix("mP", lightProjection_);
  return effect->BeginPass(0);
}

Result CShadowMap::EndCasters() {
  if (!savedTarget_) return Result::Fail;
  gfx::Device* device = D3D_Device();
  if (device) {
    device->set_target(savedTarget_->target);
    device->set_depth_buffer(savedTarget_->depth);
  }
  D3D_SetViewport(savedTarget_->viewport);
  savedTarget_.reset();
  if (effect) effect->EndPass();
  return Result::Ok;
}

Result CShadowMap::BeginReceivers() {
  if (!target_ || !effect || !effect->IsLoaded()) return Result::Fail;
  gfx::State& state = D3D_State();
  state.fog.enabled = state.specular = state.lighting = false;
  state.depth.test = true;
  state.depth.write = false;
  state.alpha_test.enabled = false;
  state.blend.enabled = true;
  // The scene's colour is multiplied by what the pass puts out, so 1 leaves it alone and 0.3 keeps
  // 30 percent.
  state.blend.color = {gfx::BlendFactor::Zero, gfx::BlendFactor::SrcColor};
  effect->SetTexture("ShadowTex", target_->Texture());
  effect->SetFloat("TexSize", static_cast<float>(target_->TextureSize().width));
  // No world matrix is in this yet; SetMatrices replaces it for each part that asks for the light.
  effect->SetMatrix("mLVP", lightView_ * lightProjection_);
  effect->SetMatrix("mP", state.projection);
  SetEffectCamera(state.view, state.projection);
  effect->SetFloat("Bias", bias);
  return effect->BeginPass(1);
}

Result CShadowMap::EndReceivers() {
  if (effect) effect->EndPass();
  return Result::Ok;
}

void CShadowMap::End() {
  if (savedStates_) {
    gfx::State& state = D3D_State();
    state.fog.enabled = savedStates_->fog;
    state.specular = savedStates_->specular;
    state.lighting = savedStates_->lighting;
    state.depth = savedStates_->depth;
    state.alpha_test.enabled = savedStates_->alphaTest;
    state.blend = savedStates_->blend;
    state.cull = savedStates_->cull;
    savedStates_.reset();
  }
  if (!effect) return;
  const velmo::scoped_lock_t lock(ResourceLock);
  // Another effect may have become active since Fit, and that one must not be ended here.
  if (ActiveEffect == effect.get()) effect->End();
}

void CShadowMap::SetMatrices(bool with_wvp, bool with_light) {
  if (!effect) return;
  const gfx::State& state = D3D_State();
  const math::Matrix& world = state.world;
  if (with_light) effect->SetMatrix("mLVP", world * lightView_ * lightProjection_);
  if (with_wvp)
    effect->SetMatrix("mWVP", world * viewProjection_);
  else
    effect->SetMatrix("mWV", world * view_);
  // Set for every part, so that one without a texture transform does not inherit the scroll of the
  // part before it.
  effect->SetMatrix("mTex0", state.stages[0].transform ? state.texture_transforms[0] : math::Matrix{});
}

void CShadowMap::SetSceneTexture(const D3DTexture* texture) {
  if (effect) effect->SetTexture("SceneTex", texture ? texture->Texture() : nullptr);
}

void CShadowMap::SetReceiver(const D3DTexture* texture, float alpha) {
  SetSceneTexture(texture);
  SetMatrices(false, true);
  if (!effect) return;
  // At a strength of 0.7 an opaque receiver gets 0.3, and one with an alpha of 0.5 gets 0.65. The
  // pass is already open, so the new values need the commit that follows.
  effect->SetFloat("LightAmbient", 1 - strength * alpha);
  effect->CommitChanges();
}

int GrowReceiverBounds(CModel&, D3DFrame&, D3DMesh* container, SModelSubset* subset, ModelContext context) {
  if (!container || !subset || !ReceivesShadowInGroup(*subset)) return 1;
  // The context must point to a math::Box, as the cast cannot check it. Positions go in as the
  // working mesh holds them, with no frame matrix applied.
  auto& box = *static_cast<math::Box*>(context);
  const auto positions = container->WorkingMesh().read<gfx::Attribute::Position>();
  for (const uint32_t vertex : subset->vertices)
    if (vertex < positions.size()) box.include(positions[vertex]);
  return 1;
}
