/*
 * Takes a snapshot of the device's view, viewport and fog, and projects world points to pixels
 * with it. The snapshot is one shared object, and changes to the device count only after the next
 * refresh. The fog of a projected point is worked out here as well, and travels as the alpha of
 * its specular colour.
 */
#include "effect/particle/billboard_camera.h"

#include <algorithm>
#include <cmath>

#include "device/graphics/application.h"
#include "effect/track/channels.h"
#include "platform/image/argb.h"
#include "platform/math/convert.h"

namespace {

/// How wide one unit comes out in clip space at the depth where w is 1.
float UnitWidth(const math::Matrix& projection) {
  // In a perspective projection w is z times m[2][3], so this z brings w to 1.
  const math::Vector4 corner = transform({1, 1, 1 / projection.m[2][3]}, projection);
  return corner.x / corner.w;
}

}  // namespace

SFogState CaptureFogState() {
  const gfx::Fog& fog = D3D_State().fog;
  if (!fog.enabled) return {};
  const FogModeState state = fog.range ? FogModeState::Vertex : FogModeState::Table;
  const gfx::FogMode mode = fog.range ? fog.vertex_mode : fog.table_mode;
  return {true, state, mode, mode == gfx::FogMode::Linear ? fog.start : fog.density, fog.end, fog.color};
}

uint32_t FogFactor(const SFogState& fog, float distance, uint32_t color) {
  const auto with_clearness = [&](float clearness) {
    return argb::with_alpha(color, math::saturate<uint8_t>(clearness * full_channel));
  };
  const float depth = fog.startOrDensity * distance;
  switch (fog.mode) {
    case gfx::FogMode::Exp: return with_clearness(std::exp(-depth));
    case gfx::FogMode::Exp2: return with_clearness(std::exp(-depth * depth));
    // Start 10 and end 30 give 0.75 at a distance of 15. Past the end the value is negative, and
    // is clamped to 0.
    case gfx::FogMode::Linear: return with_clearness((fog.end - distance) / (fog.end - fog.startOrDensity));
    default: return color;
  }
}

// Check `behind` before using the pixel, since w can be zero or negative there.
ScreenPoint SBillboardCamera::Project(math::Vector3 point) const {
  const math::Vector4 clip = transform(point, viewProj);
  const float rhw = 1 / clip.w;
  // With a viewport at x 100 that is 800 wide, offX is 1.25 and halfW is 400, so its middle comes
  // out at 500.
  return {.pixel = {(clip.x * rhw + offX) * halfW, (offY - clip.y * rhw) * halfH, clip.z * rhw},
          .rhw = rhw,
          .fog = fog.enabled ? FogFactor(fog, clip.w, 0) : 0,
          .behind = clip.z < 0};
}

void UpdateBillboardCamera() {
  SBillboardCamera& camera = BillboardCamera;
  const gfx::Viewport& viewport = D3D_State().viewport;
  camera.fog = CaptureFogState();
  camera.halfW = static_cast<float>(viewport.width) / 2;
  camera.halfH = static_cast<float>(viewport.height) / 2;
  camera.offX = static_cast<float>(viewport.x) / camera.halfW + 1;
  camera.offY = static_cast<float>(viewport.y) / camera.halfH + 1;
  // After halfW, which the focal length is made from.
  UpdateBillboardView();
  camera.stale = false;
}

void UpdateBillboardView() {
  if (!D3DApp) return;
  SBillboardCamera& camera = BillboardCamera;
  const ViewParameters& view = D3DApp->view;
  const gfx::State& state = D3D_State();
  camera.eye = view.eye;
  camera.dir = normalize(view.target - view.eye);
  camera.distance = length(view.target - view.eye);
  camera.yaw = std::atan2(camera.dir.x, camera.dir.z);
  // Rounding can push a part of a unit vector past 1, where asin has no answer. Looking down gives
  // a positive pitch.
  camera.pitch = std::asin(std::clamp(-camera.dir.y, -1.0f, 1.0f));
  camera.right = cross(view.up, camera.dir);
  camera.focal = UnitWidth(state.projection) * camera.halfW;
  camera.viewProj = state.view * state.projection;
}
