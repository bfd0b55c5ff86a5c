/*
 * Gives drawing code its texture, target, viewport and fill calls, with the check for a missing
 * device built in. Textures and viewports are written into the device's state, while the render
 * target and the fill quad go through calls on the device itself. `SetFieldViewport` and
 * `D3D_ColorFillRect` only convert their arguments and leave the check to the function they call.
 */
#include "device/graphics/drawing.h"

#include <string_view>

#include "device/graphics/application.h"
#include "device/graphics/failure_log.h"
#include "device/graphics/screen_quad.h"
#include "platform/gfx/vertices.h"

using platform::Result;

Result D3D_SetTexture(int stage, const D3DTexture* texture) {
  gfx::Device* device = D3D_Device();
  if (!device) return Result::Fail;
  // A negative stage has to be caught before the cast, which would turn -1 into 4294967295. A
  // number that has no sampler comes back as null and is refused in the same way.
  gfx::TexturePtr* on_sampler = stage < 0 ? nullptr : device->state().texture_of_sampler(static_cast<uint32_t>(stage));
  if (!on_sampler) return LogIfFailed("D3D_SetTexture", Result::InvalidCall);
  *on_sampler = texture ? texture->Texture() : nullptr;
  return Result::Ok;
}

Result D3D_SetRenderTarget(const D3DTexture* texture) {
  constexpr std::string_view operation = "D3D_SetRenderTarget";
  gfx::Device* device = D3D_Device();
  if (!device) return Result::Fail;
  // A texture object that holds no device texture is refused here. Its null, handed on, would
  // select the back buffer, and the caller would draw onto the screen.
  if (texture && !texture->Texture()) return LogIfFailed(operation, Result::InvalidCall);
  return LogIfFailed(operation, device->set_target(texture ? texture->Texture() : nullptr));
}

Result D3D_SetViewport(const gfx::Viewport& viewport) {
  if (!D3D_Device()) return Result::Fail;
  D3D_State().viewport = viewport;
  return Result::Ok;
}

Result SetFieldViewport(const std::optional<math::Rect>& area, float min_z, float max_z) {
  const math::Rect rect = area.value_or(D3D_BackBufferRect());
  return D3D_SetViewport({rect.left, rect.top, rect.width(), rect.height(), min_z, max_z});
}

Result D3D_ColorFill(const std::optional<math::RectF>& area, uint32_t colour) {
  gfx::Device* device = D3D_Device();
  if (!device) return Result::Fail;
  const auto [left, top, right, bottom] = area ? *area : math::RectF::from(D3D_BackBufferRect());
  const float z = ScreenQuadDepth;
  // The corners go left to right, top before bottom, as a strip needs them: the two triangles
  // share the edge from top right to bottom left.
  const gfx::ScreenColorVertex quad[] = {{left, top, z, 1, colour},
                                         {right, top, z, 1, colour},
                                         {left, bottom, z, 1, colour},
                                         {right, bottom, z, 1, colour}};
  // Stage 0 stays without a texture afterwards, so textured drawing has to set its own again.
  D3D_SetTexture(0, nullptr);
  return LogIfFailed("D3D_ColorFill", device->draw(gfx::Primitive::TriangleStrip, quad));
}

Result D3D_ColorFillRect(const std::optional<math::Rect>& area, uint32_t colour) {
  return D3D_ColorFill(area ? std::optional(math::RectF::from(*area)) : std::nullopt, colour);
}
