#pragma once

#include <cstdint>
#include <limits>

#include "effect/kit/emitter.h"
#include "effect/resources/textures.h"
#include "platform/math/vector.h"

namespace efEffect {

/// Balls of fire that burst on a ring, or a shell, which moves from one radius to another.
///
///     SpawnEffect<CExplode>(CExplode::Settings{.position = at, .end_radius = 4, .color = 0x8CC85032, .duration = 0.4,
///     .size = 2});
class CExplode final : public CEmitter {
 public:
  /// As the end radius: they burst anywhere within the start radius.
  static constexpr float filled = std::numeric_limits<float>::max();

  struct Settings {
    math::Vector3 position;
    float end_radius = 0;
    bool sphere = false;  ///< In all directions and twice as fast, not only on the ground.
    uint32_t color = 0;
    uint32_t masks = normal_effect_mask;  ///< Of its particles.
    bool depth_test = true;
    double duration = 0;
    float size = 0;  ///< Of a ball.
    float start_radius = 0;
  };

  explicit CExplode(const Settings& settings) : settings_(settings) {}

  bool Update(double dt) override;

 private:
  float RandomDistance(double moment) const;
  void EmitExplodeFragment(float distance) const;

  EffectTextureList textures_{"explo_00"};
  Settings settings_;
  bool emitted_ = false;
};

}  // namespace efEffect

/// An explosion played from a sheet, as smoke with a glow on it. A negative `start_time` delays it.
void SpawnBlastSprite(math::Vector3 position, float size, double lifetime, double start_time);
