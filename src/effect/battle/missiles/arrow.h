#pragma once

#include <memory>

#include "base/object/ref.h"
#include "device/mesh/object.h"
#include "effect/battle/missiles/flight.h"
#include "effect/kit/emitter.h"
#include "effect/lightning/beam.h"
#include "effect/particle/billboard.h"
#include "effect/track/paths.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A shot that spins along a curved path with a beam behind it, and lingers for up to 0.2 s where it lands.
/// arrow_shots.h has the usual ones.
class CArrow final : public CEmitter {
 public:
  struct Settings {
    Arch path;
    float size = 1;       ///< World units for one of the mesh.
    float beamWidth = 0;  ///< Without a beam there is no wind either.
    float windWidth = 0;  ///< Of the speed lines and cones; 0 for none.
    int level = 0;        ///< 0 to 3. Adds launch sounds, from 1 on sparkles, and at 3 cones.
    int impactLevel = 0;  ///< 0 to 3. Only a shot of level 0 has an impact.
    bool magic = false;   ///< It is bluish, and has no mesh.
    double duration = 0;  ///< Of the flight. With 0 it lands at once.
  };

  explicit CArrow(const Settings& settings);

  bool Update(double dt) override;
  void Draw() override;

  math::Vector3 Tip() const { return FlightTip(world_); }

 private:
  float ProgressAt(double moment) const;
  math::Vector3 DirectionAt(float progress) const;

  void MakeBeam();
  void PlayLaunchSounds() const;
  void Impact() const;
  void ExtendTrail(double dt);
  void Pose(float progress);

  Settings settings_;
  Ref<D3DObject> mesh_;    ///< Shared by all arrows.
  Ref<CEffectBeam> beam_;  ///< Not in the list: the arrow advances and draws it.
  std::unique_ptr<CBillboard> headGlow_;
  math::Matrix world_;
  bool landed_ = false;
};

}  // namespace efEffect
