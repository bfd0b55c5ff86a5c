/*
 * Reads the current device's depth format; without a device the answer is no.
 */
#include "field/render/render_caps.h"

#include "device/graphics/application.h"

bool FieldHasStencil() {
  const gfx::Device* device = D3D_Device();
  return device && gfx::stencil_bits(device->settings().depth_format) > 0;
}
