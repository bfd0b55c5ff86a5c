#pragma once

// What the device allows the field renderer. Whether it may use shaders is CanUsePixelShader2 and
// CanUseVertexShader2 of device/graphics/state/quality.h.

/// Whether the depth buffer has stencil bits, which pockets and clip parts need.
bool FieldHasStencil();
