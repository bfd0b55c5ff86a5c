#pragma once

#include <cstdint>

#include "platform/gfx/render_states.h"
#include "platform/gfx/vertices.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

/// The render state that a fog mode is read from, by its device number: the vertex mode when the fog goes by range.
enum class FogModeState : int32_t { Table = 35, Vertex = 140 };

/// The device's fog, which vertices that are already on the screen have to work out for themselves.
struct SFogState {
  bool enabled = false;
  FogModeState modeState = FogModeState::Table;  ///< Where `mode` was read.
  gfx::FogMode mode = gfx::FogMode::None;
  float startOrDensity = 0;  ///< The start of linear fog, the density of the other kinds.
  float end = 0;
  uint32_t color = 0;
};

SFogState CaptureFogState();

/// The colour with the clearness at that distance as its alpha: 255 outside the fog, 0 deep within it.
uint32_t FogFactor(const SFogState& fog, float distance, uint32_t color);

/// A point of the world as the camera sees it.
struct ScreenPoint {
  math::Vector3 pixel;  ///< With the depth in z.
  float rhw = 0;
  uint32_t fog = 0;     ///< The specular colour of its vertices.
  bool behind = false;  ///< On this side of the near plane.

  gfx::ScreenFogVertex Vertex(math::Vector2 offset, uint32_t color, float u, float v) const {
    return {pixel.x + offset.x, pixel.y + offset.y, pixel.z, rhw, color, fog, u, v};
  }
};

/// All that particles and strips need to know of the view, as it was at the last refresh.
struct SBillboardCamera {
  SFogState fog;
  float yaw = 0, pitch = 0, roll = 0;
  math::Vector3 eye;
  math::Vector3 dir;    ///< The unit vector from the eye to the target.
  math::Vector3 right;  ///< Not normalised.
  float distance = 0;   ///< From the eye to the target.
  math::Matrix viewProj;
  float focal = 0;             ///< Pixels for one world unit at a view depth of 1.
  float halfW = 0, halfH = 0;  ///< Of the viewport, in pixels.
  float offX = 0, offY = 0;    ///< The middle of the viewport, in those halves.
  bool stale = true;           ///< Since an effect pass ended; the next refresh clears it.

  ScreenPoint Project(math::Vector3 point) const;
};

inline SBillboardCamera BillboardCamera;

/// Reads the fog, the viewport and the view. `DrawEffectPass` calls it; so does a scene that sets up a pass itself.
void UpdateBillboardCamera();

/// Reads only the view and the projection.
void UpdateBillboardView();
