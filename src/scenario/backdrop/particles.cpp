/*
 * Builds one backdrop particle per call, with place, size, colour and pace drawn at random from
 * ranges that belong to its kind and are scaled by the settings. `MakeBackdropParticle` picks the
 * recipe, and its `Maker` lives only for that call. Snow, leaves and rain share `Falling`; snow
 * and leaves then pass through `Swaying`, which puts `BackdropSway` in place of the plain path.
 * Fireflies are thrown in a random direction instead.
 */
#include "scenario/backdrop/particles.h"

#include <cmath>

#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

/// One particle in the making.
class Maker {
 public:
  // Members are initialised in the order of their declaration, so `area_` must stay declared
  // before `column_`, which reads it. The settings are held by reference and must outlive the
  // maker.
  Maker(const BackdropSettings& settings, Vector3 target)
      : settings_(settings),
        area_(settings.area),
        column_(target + Vector3{Between(-1, 1) * area_.half_width, 0, Between(-1, 1) * area_.half_width}),
        pace_(Between(0.8f, 1)) {}

  std::unique_ptr<CBillboard> Snowflake() const {
    const float width = Between(0.1f, 0.2f) * settings_.size;
    return Swaying(Falling({width, width}, RandomAlpha(argb::white, 102, 204), 4), 8);
  }

  std::unique_ptr<CBillboard> Leaf() const {
    const float width = Between(0.2f, 0.4f) * settings_.size;
    const float height = Between(1.3f, 1.7f) * width;
    return Swaying(Falling({width, height}, RandomAlpha(0xC86428, 128, 255), 10), 6);
  }

  std::unique_ptr<CBillboard> Raindrop() const {
    const float width = Between(0.025f, 0.05f) * settings_.size;
    // At size 1 this gives streaks between 0.025 * 40 = 1 and 0.05 * 80 = 4 units long.
    const float height = Between(40, 80) * width;
    return Falling({width, height}, RandomAlpha(0x6464C8, 102, 204), 100);
  }

  std::unique_ptr<CBillboard> Firefly() const {
    // Twice the speed halves the life and doubles the starting velocity, so a firefly does not
    // stray further for being faster.
    auto firefly = LooseQuad({}, Slot::Additive, Seconds(2, 4) / (pace_ * settings_.speed));
    const Vector3 velocity = RandomHeading(0.7f, 1.3f);
    Particle(firefly.get())
        .at(column_ + Up(Between(area_.bottom, area_.top)))
        .size(Between(0.3f, 0.6f) * settings_.size)
        .color(RandomAlpha(argb::white, 160, 255))
        .thrown(velocity, RandomHeading(1, 1.6f))
        .fade(0.3f, 0.7f);
    return firefly;
  }

 private:
  /// From the top of the area until it has passed the bottom, at about `usual_speed` units a second.
  std::unique_ptr<CBillboard> Falling(Vector2 size, uint32_t color, double usual_speed) const {
    // For an area from 50 to -50 and a speed of 1, snow lives 100 / 4 = 25 seconds at pace 1 and
    // 31.25 at pace 0.8; rain lives 1 to 1.25.
    const double lifetime = std::abs(area_.top - area_.bottom) / (pace_ * settings_.speed * usual_speed);
    auto particle = LooseQuad({}, Slot::Additive, lifetime);
    // The goal lies the particle's height and one unit below the area, so that it is out of it
    // before it vanishes. The lifetime leaves out this extra way.
    Particle(particle.get())
        .at(column_ + Up(area_.top))
        .size(size.x, size.y)
        .color(color)
        .move_to(column_ + Up(area_.bottom - (size.y + 1)));
    return particle;
  }

  /// The smaller and lighter it is, the wider it swings.
  std::unique_ptr<CBillboard> Swaying(std::unique_ptr<CBillboard> particle, float weight) const {
    // At size 1, a snowflake 0.1 wide swings by 1 / (8 * 0.1) = 1.25 units, one 0.2 wide by 0.625.
    const float radius = settings_.size * settings_.size / (weight * particle->init.size.x);
    particle->posTrack.interp = BackdropSway;
    // `BackdropSway` unpacks these in the same order. At pace 1 a full circle takes 4 to 12
    // seconds.
    particle->posTrack.p2 = {radius, Between(pi / 6, pi / 2) * pace_, RandomTurn()};
    return particle;
  }

  Vector3 RandomHeading(float least, float most) const {
    const float magnitude = Between(least, most) * settings_.speed;
    return RandomDirection() * magnitude;
  }

  const BackdropSettings& settings_;
  const BackdropArea& area_;
  Vector3 column_;  ///< Its place at the height of the camera's target.
  float pace_;      ///< Its own factor on the speed.
};

}  // namespace

std::unique_ptr<CBillboard> MakeBackdropParticle(const BackdropSettings& settings, Vector3 target) {
  switch (settings.kind) {
    case BackdropKind::Snow: return Maker(settings, target).Snowflake();
    case BackdropKind::Fireflies: return Maker(settings, target).Firefly();
    case BackdropKind::Leaves: return Maker(settings, target).Leaf();
    case BackdropKind::Rain: return Maker(settings, target).Raindrop();
    default: return nullptr;
  }
}

Vector3 BackdropSway(const Vec3Track& track, Vector3 start, Age age) {
  const auto [radius, radians_a_second, azimuth] = track.p2;
  // The circle is added to the straight path at its full radius from the start, so a particle is
  // born beside its column, not on it.
  return LerpVec3(track, start, age) + Direction(azimuth, static_cast<float>(radians_a_second * age.time)) * radius;
}
