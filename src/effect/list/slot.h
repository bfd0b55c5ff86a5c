#pragma once

/// The pass in which a particle or model is drawn, as the type of an effect. The scene sets each pass's blend.
enum class Slot : int {
  CutOut = 0,      ///< Solid pictures, drawn with the scene's own geometry.
  Doubled = 1,     ///< Drawn twice.
  Blended = 2,     ///< Covers what lies behind it: smoke, dust, petals.
  Overlay = 3,     ///< Drawn after `Blended` and again after `Additive`, so that it both covers and glows.
  Brightened = 4,  ///< Drawn at twice its colour, and then once more as it is.
  Additive = 5,    ///< Light, at twice its colour.
  Darkening = 6,   ///< Takes its colour away from the scene.
  Unlit = 7,       ///< Without light and fog.
  Label = 8,       ///< In front of the whole scene.
};

constexpr int EffectType(Slot slot) { return static_cast<int>(slot); }
