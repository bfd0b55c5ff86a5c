#include "field/render/render_caps.h"

#include "base/settings/options.h"
#include "device/graphics/application.h"

namespace {

constexpr ShaderVersion needed_shaders{2, 0};

}  // namespace

bool FieldPixelShadersUsable() { return ShaderEnable && D3DApp && D3DApp->caps.pixel_shader >= needed_shaders; }

bool FieldVertexShadersUsable() { return ShaderEnable && D3DApp && D3DApp->caps.vertex_shader >= needed_shaders; }

bool FieldHasStencil() {
  const gfx::Device* device = D3D_Device();
  return device && gfx::stencil_bits(device->settings().depth_format) > 0;
}
