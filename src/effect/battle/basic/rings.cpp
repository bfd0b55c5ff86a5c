/*
 * Sets up spreading rings on camera quads, ground quads and ring models, and hands each builder
 * back so that a caller can add to it. Some build on another and then change it: a later call for
 * the same setting replaces the earlier one, so the order in a chain matters.
 */
#include "effect/battle/basic/rings.h"

#include "effect/kit/kit.h"

using namespace efEffect;

Particle SpawnRing(uint32_t color, Slot slot, double lifetime, std::string_view texture, Vector3 position, float size) {
  return Quad(texture, slot, lifetime).at(position).color(color).grow(size, EaseSqrt).fade().on_top();
}

Particle SpawnRingQuick(uint32_t color, Slot slot, double lifetime, std::string_view texture, Vector3 position,
                        float size) {
  // This replaces the square root curve. At a sixteenth of its life the fourth root is already at
  // 0.5, the square root at 0.25.
  return SpawnRing(color, slot, lifetime, texture, position, size).grow(size, EaseRoot4);
}

Particle SpawnGroundRing(uint32_t color, Slot slot, double lifetime, std::string_view texture, Vector3 position,
                         float size) {
  return Flat(texture, slot, lifetime).at(position).color(color).grow(size, EaseRoot4).fade();
}

Particle SpawnPlaneRing(uint32_t color, std::optional<Vector3> axis, double lifetime, std::string_view texture,
                        Vector3 position, float size) {
  // A zero vector still counts as an axis; only an empty optional lays the ring on the ground.
  const Particle ring = axis ? Disc(texture, Slot::Additive, lifetime, *axis) : Flat(texture, Slot::Additive, lifetime);
  return ring.at(position).color(color).grow(size, EaseSqrt).fade();
}

Particle SpawnFloorRing(Vector3 position, float start_size, float end_size, uint32_t color, Slot slot,
                        double lifetime) {
  return SpawnFloorRingZ(position, start_size, end_size, color, slot, lifetime).on_top();
}

Particle SpawnFloorRingZ(Vector3 position, float start_size, float end_size, uint32_t color, Slot slot,
                         double lifetime) {
  return Flat("circle_18", slot, lifetime).at(position).size(start_size).color(color).grow(end_size).fade();
}

// The lifetime comes last here but third in SpawnShockwave2. Numbers convert silently, so swapped
// arguments still compile.
Model SpawnShockwave(Vector3 position, uint32_t inner_color, float size, uint32_t outer_color, float texture_height,
                     double lifetime) {
  return SpawnShockwave2(position, inner_color, lifetime, size, outer_color, texture_height).face_camera().on_top();
}

Model SpawnShockwave2(Vector3 position, uint32_t inner_color, double lifetime, float size, uint32_t outer_color,
                      float texture_height) {
  // The growth has no height, so the band stays flat in its plane.
  return RingModel("effect06", Slot::Additive, lifetime, {0.5f, 32, 1})
      .at(position)
      .uv({0, 0, 8, texture_height})
      .colors(inner_color, outer_color)
      .gradient(inner_color, outer_color)
      .grow({size, 0, size}, EaseSqrt)
      .fade();
}
