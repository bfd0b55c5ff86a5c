#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "effect/kit/verbs.h"
#include "effect/list/slot.h"
#include "effect/particle/billboard.h"
#include "effect/particle/sprite_sheet.h"
#include "platform/math/vector.h"

namespace efEffect {

/// Sets up a particle that has just been made. It starts at the origin, white, without a size, and depth-tested.
///
///     Quad("ball_02", Slot::Additive, 0.4).at(position).color(0xC86464C8).grow(size, EaseSqrt).fade().on_top();
///
/// verbs.h has the verbs for its place, path, rotation, texture, alpha and delay. All of them are safe on a particle
/// that no batcher took.
class Particle : public Verbs<Particle, CBillboard> {
 public:
  /// Null stands for one that was refused.
  explicit Particle(CBillboard* billboard);

  /// False for one that was refused.
  explicit operator bool() const;

  // Sizes are half extents in world units.
  Particle size(float both) const { return size(both, both); }
  Particle size(float width, float height) const;

  /// To that size, be it larger or smaller.
  Particle grow(float both, Ease ease = EaseLinear) const { return grow({both, both}, ease); }
  Particle grow(math::Vector2 size, Ease ease = EaseLinear) const;
  /// To that many times its size, so it follows `size`.
  Particle swell(float factor, Ease ease = EaseLinear) const;

  /// (0, 1) stands it on its position; with more than 1 it floats off along its rotation.
  Particle anchor(float x, float y) const;
  Particle anchor_to(math::Vector2 end, Ease ease = EaseLinear) const;

  Particle color(uint32_t tint) const;
  Particle color_to(uint32_t tint, Ease ease = EaseLinear) const;

  /// Its clock, and its delay, run this many times as fast.
  Particle time_scale(double factor) const;

  /// As both its update mask and its draw mask.
  Particle masks(uint32_t mask) const;
};

// Each of these makes a particle of a texture that lives for `lifetime` seconds.

/// Faces the camera.
Particle Quad(std::string_view texture, Slot slot, double lifetime);

/// Lies on the ground.
Particle Flat(std::string_view texture, Slot slot, double lifetime);

/// Faces along a unit vector.
Particle Disc(std::string_view texture, Slot slot, double lifetime, math::Vector3 normal);

/// Has its height along a unit vector, and turns about it to face the camera.
Particle Streak(std::string_view texture, Slot slot, double lifetime, math::Vector3 axis);

/// A streak that flies from one point to another at an even pace, and lies along its way.
Particle Streak(std::string_view texture, Slot slot, double lifetime, math::Vector3 from, math::Vector3 to);

/// A quad that plays a sheet of frames.
Particle Sheet(std::string_view texture, Slot slot, double lifetime, const SSpriteSheet& sheet);

/// A quad that leaves an after-image every `interval` seconds.
Particle Trail(std::string_view texture, Slot slot, double lifetime, double interval, double after_lifetime);

/// Hands any other kind to its batcher.
Particle Launch(std::unique_ptr<CBillboard> billboard, std::string_view texture);

/// A quad for an owner that advances and draws it, such as a beam's head: `Particle(head.get()).size(4)` sets it up.
std::unique_ptr<CBillboard> LooseQuad(std::string_view texture, Slot slot, double lifetime);

}  // namespace efEffect
