#pragma once

#include <cstdint>
#include <string_view>

#include "effect/kit/verbs.h"
#include "effect/list/slot.h"
#include "effect/model/effect_model.h"
#include "platform/math/vector.h"

namespace efEffect {

/// Sets up an effect model that has just been made. It starts at the origin, white, upright, without a scale, and
/// depth-tested.
///
///     RingModel("effect09", slot, 0.35, {1.5f, 12, 1}).at(foot).colors(with_alpha(color, 0), color)
///         .uv({0, 0, 3, 1}).scale({size, 4 * size, size}).grow({size, 0, size}).fade(0.2f, 0.6f, EaseSquare);
///
/// verbs.h has the verbs for its place, path, rotation, texture, alpha and delay.
class Model : public Verbs<Model, CEffectModel> {
 public:
  explicit Model(CEffectModel& model) : Verbs(model) {}

  Model scale(math::Vector3 factors) const;
  /// To that scale, be it larger or smaller.
  Model grow(math::Vector3 scale, Ease ease = EaseLinear) const;

  /// Lays its y axis onto a unit vector.
  Model along(math::Vector3 axis) const;
  /// Turns its y axis towards the eye.
  Model face_camera() const;

  /// Paints all of it in the first colour. A fade then gives the first and the last row these two alphas.
  Model colors(uint32_t first_row, uint32_t last_row) const;
  Model color(uint32_t both) const { return colors(both, both); }

  // These two paint over `colors`, so they follow it. Their alphas last until a fade changes them.
  Model gradient(uint32_t first_row, uint32_t last_row, Ease ease = EaseLinear) const;
  Model alpha_gradient(int first_row, int last_row, Ease ease = EaseLinear) const;

  /// See `CEffectModel::onEnd`.
  Model on_end(bool (*handler)(CEffectModel& model), int data = 0) const;
};

/// See `C3DModel::BuildRing`.
struct RingShape {
  float inner_radius;
  uint32_t columns;
  float outer_radius;
};

/// See `C3DModel::BuildSphereBand`.
struct DomeShape {
  float polar0;
  uint32_t columns;
  uint32_t rows;
  float polar1;
};

Model RingModel(std::string_view texture, Slot slot, double lifetime, const RingShape& shape);
Model DomeModel(std::string_view texture, Slot slot, double lifetime, const DomeShape& shape);

}  // namespace efEffect
