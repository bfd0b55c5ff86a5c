/*
 * Flies the things that are shot or thrown in battle, as a mesh or as a picture cut from a shared
 * sheet. The kind number picks the look from a table and, for a few kinds, the sounds, spin and
 * landing. Update asks Land from the arrival on whether the projectile stays, then poses it by its
 * progress, and Draw uses the matrix that Pose left. The constructor poses it once so that this
 * matrix holds from the start.
 */
#include "effect/battle/missiles/projectile.h"

#include <array>
#include <cmath>
#include <string_view>

#include "device/graphics/geometry/rotations.h"
#include "effect/battle/basic/explode.h"
#include "effect/battle/missiles/flight.h"
#include "effect/kit/kit.h"
#include "effect/particle/primitive.h"
#include "effect/resources/meshes.h"

using namespace efEffect;

namespace {

// These numbers are places in the table below. The kinds not named here differ only in their look.
constexpr int glowing_arrow = 1, bursting_arrow = 2, shuriken = 4, flaming_throw = 7;
constexpr double rest_time = 0.2;
constexpr float sheet_pixels = 128;

// An empty mesh name means no mesh, and a sheet factor of 0 no picture.
struct Kind {
  std::string_view mesh;
  float lift = 0;
  math::RectF sheet_cell;  ///< In pixels, for a sprite of the sheet.
  float sheet_factor = 0;
};

// The place in the list is the kind number, so a new entry belongs at the end.
constexpr std::array<Kind, 10> kinds{{{"arrow01", 3},
                                      {"arrow01", 3},
                                      {"arrow01", 3},
                                      {"kunai", 3},
                                      {"syuriken", 0},
                                      {"rock01", 2.5f},
                                      {{}, 0, {4, 6, 28, 33}, 0.6f},
                                      {{}, 0, {36, 4, 61, 37}, 0.8f},
                                      {{}, 0, {3, 55, 54, 93}, 1.4f},
                                      {{}, 0, {60, 44, 100, 95}, 0.8f}}};

/// Unknown kinds fly as plain arrows.
const Kind& KindOf(int kind) { return kinds[kind >= 0 && kind < static_cast<int>(kinds.size()) ? kind : 0]; }

std::unique_ptr<CBillboard> SheetSprite(const Kind& kind, math::Vector3 start, float size, double lifetime) {
  const math::RectF& cell = kind.sheet_cell;
  const float width = kind.sheet_factor * size;
  auto sprite = LooseQuad({}, Slot::CutOut, lifetime);
  sprite->texture = LoadEffectTextureFormatted("throw");
  // The height follows the shape of the cell. A cell of 24 by 27 pixels with a factor of 0.6 at
  // size 2 becomes 1.2 wide and 1.35 high.
  Particle(sprite.get())
      .at(start)
      .size(width, width * cell.height() / cell.width())
      .anchor(0, 0.8f)
      .uv(UvRect{cell.left, cell.top, cell.right, cell.bottom} / sheet_pixels);
  return sprite;
}

}  // namespace

CProjectile::CProjectile(int kind, Vector3 start, Vector3 mid, Vector3 target, float size, double flightTime)
    : CEmitter(EffectType(kind == glowing_arrow ? Slot::Additive : Slot::CutOut)),
      kind_(kind),
      flightTime_(flightTime),
      path_{start, mid, target},
      size_(size) {
  // An unknown kind keeps its own number and only borrows the plain arrow's look, so it also lands
  // and spins like one.
  const Kind& look = KindOf(kind);
  lift_ = look.lift;
  if (!look.mesh.empty()) mesh_ = LoadEffectMesh(look.mesh, look.mesh);
  if (look.sheet_factor > 0) sprite_ = SheetSprite(look, start, size, flightTime);
  if (kind == glowing_arrow) {
    // Here the sprite is the glow at the tip. This kind has no picture on the sheet, so none is
    // replaced.
    sprite_ = LooseQuad("ball_02", Slot::Additive, flightTime);
    Particle(sprite_.get()).at(start).size(1.5f * size).color(0xFF6464C8);
  }
  Pose(0);
}

bool CProjectile::Update(double dt) {
  if (Crossed(0.01, dt)) {
    if (kind_ == glowing_arrow) PlaySounds({"ef933", "ef037"});
    if (kind_ == bursting_arrow) PlaySounds({"ef044", "ef037"});
  }
  // Land runs again in each frame of the rest. Past this line the progress stays at 1, which holds
  // the projectile still at its target.
  if (time >= flightTime_ && !Land()) return false;

  const float progress = FlightProgress(time, flightTime_);
  Pose(progress);
  if (kind_ == glowing_arrow && Every(0.02, dt).any()) ShedTipSparkles(Tip(), FlightHeading(path_, progress), size_);
  return true;
}

// A kind that bursts must return false at once: that ends the projectile, and returning true would
// set off the burst anew in the next frame.
bool CProjectile::Land() const {
  const Vector3 target = path_.to;
  switch (kind_) {
    case bursting_arrow:
      SpawnLandingBlast(target, 0xC8C86432, 0xC8C85032, size_);
      PlaySe("ef803");
      return false;
    case flaming_throw:
      // Its colour has no alpha, so the additive pass shows nothing of this burst, and only its sounds tell of it.
      // Nothing that a battle fires throws this kind.
      SpawnEffect<CExplode>(CExplode::Settings{.position = target + Up(size_),
                                               .end_radius = 4.4f * size_,
                                               .color = 0x00C85032,
                                               .masks = every_effect_mask,
                                               .duration = 0.8,
                                               .size = 2 * size_,
                                               .start_radius = 1.6f * size_});
      PlaySounds({"ef060", "ef061"});
      return false;
    // The others stay where they landed for a moment: a flight of 0.5 s is over at 0.7 s.
    default: return time < flightTime_ + rest_time;
  }
}

// Its spin is a whole number of half turns over the flight. A shuriken turns flat, its z axis along the way.
void CProjectile::Pose(float progress) {
  const Vector3 heading = FlightHeading(path_, progress);
  const float turns_a_second = kind_ == shuriken ? 16 : 64;
  // A flight of 0.3 s gives an arrow 19 half turns out of 19.2, and a shuriken 4 out of 4.8.
  const float spin = std::trunc(static_cast<float>(flightTime_) * turns_a_second) * pi * progress;
  const math::Matrix turned =
      kind_ == shuriken ? math::Matrix::rotation_y(spin) *
                              RotationBetweenMatrix({0, 0, 1}, {0, 1, 0}, heading, OrthogonalVector(heading, Up()))
                        : Orientation(spin, heading, true);
  world_ = FlightPose(path_.At(progress), turned, size_, lift_, progress);
}

// A picture from the sheet goes in as the glow. Being cut out, it keeps the depth test and can be
// hidden by what stands before it.
void CProjectile::Draw() { DrawFlight(mesh_.get(), sprite_.get(), world_); }

// Flies as kind 0, which has no launch sounds and no burst, and half as large again as the size
// given.
void SpawnArrowShot(double flight_time, Vector3 start, Vector3 target, float arc_height, float size) {
  SpawnEffect<CProjectile>(0, start, Midway(start, target) + Up(arc_height), target, 1.5f * size, flight_time);
}
