#pragma once

#include <memory>

#include "base/object/ref.h"
#include "device/mesh/object.h"
#include "effect/battle/missiles/flight.h"
#include "effect/kit/emitter.h"
#include "effect/particle/billboard.h"
#include "effect/track/paths.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A missile that flies from `start` over `mid` to `target` in `flightTime` seconds, and rests there for 0.2 s unless
/// it bursts. It draws itself.
///
/// | kind | what flies | |
/// |---|---|---|
/// | 0 | an arrow | |
/// | 1 | an arrow with a glow | leaves a trail of sparkles |
/// | 2 | an arrow | bursts where it lands |
/// | 3, 4, 5 | a kunai, a shuriken that spins flat, a rock | |
/// | 6 to 9 | a thrown object from the sheet "throw" | 7 bursts unseen where it lands, with a sound |
class CProjectile final : public CEmitter {
 public:
  CProjectile(int kind, math::Vector3 start, math::Vector3 mid, math::Vector3 target, float size, double flightTime);

  bool Update(double dt) override;
  void Draw() override;

  math::Vector3 Tip() const { return FlightTip(world_); }

 private:
  /// Answers whether it flies on.
  bool Land() const;
  void Pose(float progress);

  int kind_;
  double flightTime_;
  Arch path_;
  float size_;
  Ref<D3DObject> mesh_;  ///< Shared by all missiles of its kind.
  float lift_ = 0;
  math::Matrix world_;
  std::unique_ptr<CBillboard> sprite_;  ///< It advances no tracks.
};

}  // namespace efEffect

/// An arrow on an arc `arc_height` above the straight way.
void SpawnArrowShot(double flight_time, math::Vector3 start, math::Vector3 target, float arc_height, float size);
