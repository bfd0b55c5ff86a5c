/*
 * Draws what lies behind a field: a backdrop in screen space and a sky plane in the world.
 * DrawFieldBackground() clears the depth, sets the device state for a plain copy and picks a form
 * by env.bgForm; the pipe and sphere forms slide their texture coordinates with the view
 * direction, while the landscape form carries the corners of its quad onto the ground. The
 * functions share the device state and D3DApp->view, so the camera must be set beforehand. Because
 * the backdrop clears the depth, it has to come before whatever stands in front of it.
 */
#include "field/render/background.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "device/graphics/application.h"
#include "device/graphics/camera.h"
#include "device/graphics/drawing.h"
#include "device/graphics/geometry/rotations.h"
#include "effect/particle/billboard_camera.h"
#include "field/format/field_env.h"
#include "field/render/field_map.h"
#include "field/render/render_caps.h"
#include "platform/gfx/scoped.h"
#include "platform/gfx/vertices.h"
#include "platform/image/argb.h"
#include "platform/math/convert.h"

namespace {

constexpr float two_pi = 2 * std::numbers::pi_v<float>;
constexpr float half_pi = std::numbers::pi_v<float> / 2;
constexpr uint32_t sky_fog_alpha = 0x80;

// Not normalised: its length is the distance from eye to target, so users that need a unit vector
// divide by the length themselves.
math::Vector3 ViewDirection() { return D3DApp->view.target - D3DApp->view.eye; }

// Zero towards +z and a quarter turn towards +x, within -pi to pi.
float Yaw(math::Vector3 d) { return std::atan2(d.x, d.z); }

/// The share of the texture that the image covers, across and down.
math::Vector2 ImageShare(const D3DTexture& image) {
  // A picture 640 wide in a texture 1024 wide gives 0.625; without this factor the coordinates
  // would run into the unused part of the texture.
  const math::Size picture = image.ImageSize();
  const math::Size texture = image.TextureSize();
  return {static_cast<float>(picture.width) / static_cast<float>(texture.width),
          static_cast<float>(picture.height) / static_cast<float>(texture.height)};
}

void DrawScreenQuad(const D3DTexture& image, const math::Rect& rect, uint32_t colour, math::RectF uv) {
  // The half pixel makes texel centres meet pixel centres that lie on whole coordinates: a
  // rectangle from 0 to 640 is drawn from -0.5 to 639.5.
  const float left = static_cast<float>(rect.left) - 0.5f, right = static_cast<float>(rect.right) - 0.5f;
  const float top = static_cast<float>(rect.top) - 0.5f, bottom = static_cast<float>(rect.bottom) - 0.5f;
  const std::array<gfx::ScreenVertex, 4> quad{{{left, top, 0, 1, colour, uv.left, uv.top},
                                               {right, top, 0, 1, colour, uv.right, uv.top},
                                               {left, bottom, 0, 1, colour, uv.left, uv.bottom},
                                               {right, bottom, 0, 1, colour, uv.right, uv.bottom}}};
  image.DrawPrimitive(quad);
}

void Clear(bool colour_too, uint32_t colour) {
  gfx::Device* device = D3D_Device();
  if (!device) return;
  // Depth is cleared on each call, colour only on request, and stencil only where the field has
  // one; an empty optional leaves that buffer as it is.
  device->clear({.color = colour_too ? std::optional(colour) : std::nullopt,
                 .depth = 1.0f,
                 .stencil = FieldHasStencil() ? std::optional<uint32_t>(0) : std::nullopt});
}

/// The horizon in clip space: the point at the fog's end, or with no fog the vanishing point of the view's heading.
std::optional<math::Vector4> HorizonClip(const SFieldEnv& env) {
  const math::Vector3 d = ViewDirection();
  const math::Vector3 heading{d.x, 0, d.z};
  // A view straight up or down has no heading, and normalising it would divide by zero.
  if (length(heading) == 0) return std::nullopt;
  const math::Vector3 n = normalize(heading);
  const gfx::State& state = D3D_State();
  const math::Matrix view_projection = state.view * state.projection;
  // With w = 0 the vector is a pure direction, so the camera's position drops out and the result
  // is the point at infinity along the heading.
  if (!env.fogEnable) return math::Vector4{n.x, 0, n.z, 0} * view_projection;
  const math::Vector3 target = D3DApp->view.target;
  return transform({target.x + n.x * env.fogEnd, env.bgFormArg, target.z + n.z * env.fogEnd}, view_projection);
}

/// Where the ray through a pixel of the rectangle meets the ground, or, when it runs above the horizon, where the
/// horizon lies.
math::Vector3 GroundPoint(float x, float y, const math::Rect& rect, const SFieldEnv& env) {
  const math::Ray ray = ScreenToWorldRay(x, y, rect);
  // With the eye at 10, the ground at 0 and a direction y of -0.5, t is 20. At +0.5 it is -20,
  // behind the eye, and a level ray divides by zero; the test below turns both away.
  const float t = (env.bgFormArg - ray.origin.y) / ray.direction.y;
  if (t > 0 && std::isfinite(t)) return ray.at(t);
  const math::Vector3 d = ViewDirection();
  const math::Vector3 n = normalize(math::Vector3{d.x, 0, d.z});
  const float far = env.fogEnable ? env.fogEnd : env.zFar;
  return {ray.origin.x + n.x * far, env.bgFormArg, ray.origin.z + n.z * far};
}

}  // namespace

void DrawPipeBackground(const math::Rect& rect, const D3DTexture& image, uint32_t colour, const SFieldEnv& env) {
  // The image share times bgImageArgs[0] is the stretch of u for a full turn. With a stretch of 1,
  // a yaw of pi/2 and a view of pi/3, u runs from 0.25 to about 0.417. Pitch has no influence.
  const float share = ImageShare(image).x * env.bgImageArgs[0];
  const float u0 = Yaw(ViewDirection()) / two_pi * share;
  const float u1 = u0 + env.fov / two_pi * share;
  DrawScreenQuad(image, rect, colour, {u0, 0, u1, 1});
}

void DrawSphereBackground(const math::Rect& rect, const D3DTexture& image, uint32_t colour, const SFieldEnv& env) {
  const math::Vector3 d = ViewDirection();
  const math::Vector2 share = ImageShare(image);
  const float s = share.x * env.bgImageArgs[0];
  const float yaw = Yaw(d) / two_pi;
  const float half_view = env.fov / two_pi;
  const float t = share.y * env.bgImageArgs[1];
  // The arcsine turns pitch into -1 for straight up and 1 for straight down, which becomes 0 to t:
  // a level view is centred on t / 2. Dividing by the length keeps the argument within the
  // arcsine's range.
  const float centre = t * (std::asin(-d.y / length(d)) / half_pi + 1) * 0.5f;
  const float half_height = t * env.aspect * half_view;
  DrawScreenQuad(image, rect, colour,
                 {s * yaw - s * half_view, centre - half_height, s * half_view + s * yaw, centre + half_height});
}

int32_t LandscapeHorizonRow(const math::Rect& rect, const SFieldEnv& env) {
  const auto horizon = HorizonClip(env);
  // Without a usable horizon the whole rectangle counts as ground.
  if (!horizon || horizon->w == 0) return rect.top;
  const float half_height = static_cast<float>((rect.bottom - rect.top) >> 1);
  // Clip y runs from 1 at the top to -1 at the bottom. In a rectangle from 0 to 480, a y/w of 0.25
  // gives row 180. The row is not clamped and can lie outside the rectangle, which the caller has
  // to handle.
  return math::truncate((1 - horizon->y / horizon->w) * half_height + static_cast<float>(rect.top));
}

void DrawLandscapeBackground(const math::Rect& rect, const D3DTexture& image, uint32_t colour, const SFieldEnv& env) {
  const int32_t horizon = LandscapeHorizonRow(rect, env);
  // With the horizon at or under the lower edge no ground is in view, and the colour from the
  // clear stays.
  if (horizon >= rect.bottom) return;
  math::Rect drawn = rect;
  if (horizon > rect.top) drawn.top = horizon;

  const gfx::State& state = D3D_State();
  const gfx::Scoped world(D3D_State().world, math::Matrix{});
  const math::Matrix view_projection = state.view * state.projection;
  const SFogState fog = CaptureFogState();
  const float width = static_cast<float>(drawn.width());
  // Rows are counted from the full rectangle, not the cut one, because GroundPoint() builds its
  // rays from that rectangle.
  const float top = static_cast<float>(drawn.top - rect.top);
  const float bottom = static_cast<float>(drawn.bottom - rect.top);
  const std::array<math::Vector2, 4> corners{{{0, top}, {width, top}, {0, bottom}, {width, bottom}}};
  std::array<gfx::ScreenFogVertex, 4> quad;
  for (size_t i = 0; i < quad.size(); ++i) {
    const math::Vector3 ground = GroundPoint(corners[i].x, corners[i].y, rect, env);
    const math::Vector4 clip = transform(ground, view_projection);
    // Bit 0 of the index picks the right side and bit 1 the bottom, in step with corners. The
    // reciprocal of w makes the texture run in perspective across the flat quad. Here bgImageArgs
    // are world lengths that divide: with 20, the coordinate grows by 1 every 20 units.
    quad[i] = {static_cast<float>(i & 1 ? drawn.right : drawn.left) - 0.5f,
               static_cast<float>(i & 2 ? drawn.bottom : drawn.top) - 0.5f,
               clip.z / clip.w,
               1 / clip.w,
               colour,
               FogFactor(fog, clip.w, colour),
               ground.x / env.bgImageArgs[0],
               -ground.z / env.bgImageArgs[1]};
  }
  image.DrawPrimitive(quad);
}

void DrawFieldBackground(const math::Rect& rect, const D3DTexture& image, uint32_t colour, const SFieldEnv& env,
                         const SFrameStartStates& start) {
  gfx::State& state = D3D_State();
  // Only the landscape can leave part of the rectangle undrawn, above its horizon, so only it
  // needs the colour cleared.
  Clear(env.bgForm == SFieldEnv::Landscape, colour);
  state.blend.enabled = state.alpha_test.enabled = false;
  state.blend.color = {gfx::BlendFactor::One, gfx::BlendFactor::Zero};
  state.lighting = state.fog.enabled = false;
  // The screen quads have depth 0 or their own ground depth; written to the buffer, they would
  // hide the scene drawn later.
  state.depth.test = state.depth.write = false;
  gfx::Sampler& sampler = state.samplers[0];
  switch (env.bgForm) {
    case SFieldEnv::Flat: {
      sampler.set_address(gfx::Address::Clamp);
      const math::Size size = image.ImageSize();
      // The arguments scale the source rectangle: a picture 640 wide with 0.5 shows its left 320
      // pixels.
      image.Draw(rect,
                 math::Rect{0, 0, math::truncate(static_cast<float>(size.width) * env.bgImageArgs[0]),
                            math::truncate(static_cast<float>(size.height) * env.bgImageArgs[1])},
                 colour);
      break;
    }
    case SFieldEnv::Pipe:
      // Yaw is negative for headings towards -x, which takes u below 0; mirroring reads the same
      // texel at -0.25 as at 0.25.
      sampler.address_u = gfx::Address::Mirror;
      DrawPipeBackground(rect, image, colour, env);
      break;
    case SFieldEnv::Sphere:
      sampler.set_address(gfx::Address::Mirror);
      DrawSphereBackground(rect, image, colour, env);
      break;
    case SFieldEnv::Landscape:
      sampler.set_address(gfx::Address::Mirror);
      // Fog comes back before the draw because DrawLandscapeBackground() captures the fog state
      // when it runs.
      state.fog.enabled = start.fog;
      DrawLandscapeBackground(rect, image, colour, env);
      break;
    default: break;
  }
  sampler.set_address(gfx::Address::Wrap);
  // Lighting and fog return to their values from the start of the frame. Depth test and write are
  // switched on whatever they were before, and blending and alpha test stay off.
  state.lighting = start.lighting;
  state.fog.enabled = start.fog;
  state.depth.test = state.depth.write = true;
}

void DrawFieldSky(const D3DTexture& image, const SFieldEnv& env, double time, const SFrameStartStates& start) {
  const auto [a, y, z, repeat] = env.skyMetrics;
  // The product is taken in double and narrowed afterwards. A rate of 0.02 moves the texture by
  // one whole repeat in 50 units of time.
  const float su = static_cast<float>(env.skyArgs[0] * time);
  const float sv = static_cast<float>(env.skyArgs[1] * time);
  // Averages one byte of the ambient and light colours, alpha included: 0x40 and 0xC0 give 0x80.
  // Adding 0.5 rounds to the nearest value.
  const auto channel = [&](int shift) {
    const float sum = static_cast<float>(start.ambient >> shift & 0xFF) / 255 +
                      static_cast<float>(start.lightColor >> shift & 0xFF) / 255;
    return static_cast<uint32_t>(math::saturate<uint8_t>(sum * 0.5f * 255 + 0.5f)) << shift;
  };
  const uint32_t colour = channel(24) | channel(16) | channel(8) | channel(0);
  std::array<gfx::WorldVertex, 4> quad{{{{-a, y, -z}, colour, su, sv},
                                        {{a, y, -z}, colour, repeat + su, sv},
                                        {{-a, y, z}, colour, su, repeat + sv},
                                        {{a, y, z}, colour, repeat + su, repeat + sv}}};
  gfx::State& state = D3D_State();
  state.cull = gfx::Cull::None;
  state.lighting = false;
  state.ambient = argb::white;
  state.fog.enabled = false;
  state.depth.test = state.depth.write = false;
  const AxisAngle tilt = RotationAxisBetween({0, 1, 0}, normalize(WaterNormal));
  // The tilt comes first and the shift second; the other way round, the water point itself would
  // be turned about the origin.
  state.world = tilt.ToMatrix() * math::Matrix::translation(WaterPoint);
  image.DrawPrimitive(quad);
  if (start.fog) {
    // The second layer is the same quad in plain fog colour, with the texture unset so that only
    // the corner colours count. The blend factors are not set here and are those already in the
    // state.
    for (gfx::WorldVertex& corner : quad) corner.color = argb::with_alpha(start.fogColor, sky_fog_alpha);
    state.blend.enabled = true;
    D3D_SetTexture(0, nullptr);
    if (gfx::Device* device = D3D_Device()) device->draw(gfx::Primitive::TriangleStrip, quad);
  }
  // Only the depth test is switched back on. Depth write, lighting and fog stay off, and culling,
  // ambient and the world matrix keep the values set here, so the next drawing must set what it
  // needs.
  state.depth.test = true;
}
