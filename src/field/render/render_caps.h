#pragma once

// What the device and the settings allow the field renderer.

/// Version 2 pixel shaders, and shaders switched on in the settings.
bool FieldPixelShadersUsable();
/// Version 2 vertex shaders, and shaders switched on in the settings.
bool FieldVertexShadersUsable();
/// Whether the depth buffer has stencil bits, which pockets and clip parts need.
bool FieldHasStencil();
