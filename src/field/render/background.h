#pragma once

#include <cstdint>

#include "device/graphics/resources/texture.h"
#include "platform/math/rect.h"

struct SFieldEnv;

/// The device's switches as the frame found them, which the background and the sky put back.
struct SFrameStartStates {
  bool lighting = true;
  uint32_t ambient = 0;
  bool fog = false;
  uint32_t fogColor = 0;
  uint32_t lightColor = 0xFFFFFFFF;  ///< Of light 0 when it shines, else white.
};

/// The environment's background image behind the map in the form that it asks for; `colour` is the clear colour.
void DrawFieldBackground(const math::Rect& rect, const D3DTexture& image, uint32_t colour, const SFieldEnv& env,
                         const SFrameStartStates& start);

// The forms of the background. Each draws one quad over the rectangle.

/// Wrapped round the view horizontally, like the inside of a pipe, turning with the camera's yaw.
void DrawPipeBackground(const math::Rect& rect, const D3DTexture& image, uint32_t colour, const SFieldEnv& env);
/// Over a sphere, by the camera's yaw and pitch.
void DrawSphereBackground(const math::Rect& rect, const D3DTexture& image, uint32_t colour, const SFieldEnv& env);
/// A ground plane at the height `bgFormArg` that reaches to the horizon, or to the fog's end.
void DrawLandscapeBackground(const math::Rect& rect, const D3DTexture& image, uint32_t colour, const SFieldEnv& env);

/// The screen row of the horizon of the landscape.
int32_t LandscapeHorizonRow(const math::Rect& rect, const SFieldEnv& env);

/// The sky of the environment on the water's surface, for the reflection image; `time` scrolls it.
void DrawFieldSky(const D3DTexture& image, const SFieldEnv& env, double time, const SFrameStartStates& start);
