#pragma once

#include "base/object/ref.h"
#include "device/mesh/object.h"
#include "effect/kit/emitter.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A spike of rock that shoots out of the ground in 0.15 s, throws fragments, breaks by its own animation 0.8 s later,
/// and fades. It plays in the pass of solid pictures, where it advances itself, and ends 2.45 s after it began.
///
///     SpawnEffect<CCrush>(foot, Vector3{2, 4, 2}).mesh = LoadEffectMesh("crush_break");
class CCrush final : public CEmitter {
 public:
  /// `size` is the width, height and depth of the spike. Its glow on the ground shows at once.
  CCrush(math::Vector3 position, math::Vector3 size);

  bool Update(double dt) override;
  void Draw() override;

  /// The spike, which has a break animation. Without one it ends at its first update.
  Ref<D3DObject> mesh;

 private:
  void Place();
  void ThrowFragments(int count, float ring_radius, float least_rise) const;
  void Impact();
  void Break();
  void RenderFading(float opacity) const;

  double animTime_ = 0;
  math::Vector3 position_;
  math::Vector3 size_;
  float angle_;
  float drop_;  ///< How far below its rest it starts.
  bool impactDone_ = false;
  bool breakDone_ = false;
};

}  // namespace efEffect
