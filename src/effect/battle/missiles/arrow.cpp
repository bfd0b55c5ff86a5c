/*
 * Flies one shot along an arched path and gives it a beam, a tip glow, sounds, a wake and a
 * landing burst as its settings ask. The constructor builds the parts; Update then settles the
 * landing, advances the beam, lays the trail and poses the arrow, in that order. One progress
 * value from 0 to 1 drives position, heading and spin, and the world matrix that Update leaves is
 * what Draw and Tip read.
 */
#include "effect/battle/missiles/arrow.h"

#include <cmath>

#include "effect/battle/basic/flashes.h"
#include "effect/battle/basic/streaks.h"
#include "effect/battle/hits/rotate_hit.h"
#include "effect/battle/missiles/arrow_wind.h"
#include "effect/battle/missiles/flight.h"
#include "effect/kit/kit.h"
#include "effect/particle/primitive.h"
#include "effect/resources/meshes.h"

namespace efEffect {
namespace {

struct Palette {
  uint32_t head, wind, glow, sparks, streaks, glitter, fire, whirl;
};

// The first byte is alpha. The wind colour goes without, since the speed lines and cones take only
// its red, green and blue.
constexpr Palette plain_colors{.head = 0xFF969632,
                               .wind = 0xC85032,
                               .glow = 0xDCC85032,
                               .sparks = 0x8CC86432,
                               .streaks = 0xF0C85032,
                               .glitter = 0xC8C86432,
                               .fire = 0xC8C85032,
                               .whirl = 0xC8FF6446};
constexpr Palette magic_colors{.head = 0xFF6464C8,
                               .wind = 0x3232C8,
                               .glow = 0xDC3232C8,
                               .sparks = 0x8C6464C8,
                               .streaks = 0xF03232C8,
                               .glitter = 0xC86464C8,
                               .fire = 0xDC3232C8,
                               .whirl = 0xC887CDEB};
constexpr double linger_time = 0.2;

const Palette& ColorsOf(const CArrow::Settings& settings) { return settings.magic ? magic_colors : plain_colors; }

// The base class needs the slot before the members exist, so it is worked out from the settings
// and not from the beam or glow themselves.
Slot SlotOf(const CArrow::Settings& settings) {
  return settings.beamWidth > 0 || settings.level > 0 ? Slot::Additive : Slot::CutOut;
}

}  // namespace

CArrow::CArrow(const Settings& settings) : CEmitter(EffectType(SlotOf(settings))), settings_(settings) {
  if (!settings.magic) mesh_ = LoadEffectMesh("arrow01", "arrow");
  if (!settings.magic && settings.level > 0) {
    headGlow_ = LooseQuad("ball_02", Slot::Additive, settings.duration);
    Particle(headGlow_.get()).at(settings.path.from).size(1.5f * settings.size).color(0xFF6464C8);
  }
  if (settings.beamWidth > 0) MakeBeam();
}

void CArrow::MakeBeam() {
  constexpr float strip_width = 0.25f;  // A beam's texture holds four strips side by side.
  beam_ = MakeRef<CEffectBeam>(0x96FFFFFF, false, linger_time, settings_.beamWidth, -20.0f);
  // Update and Draw drive the beam by hand. Left registered, it would be advanced and drawn a
  // second time.
  beam_->UnregisterEffect();
  beam_->zEnable = false;
  beam_->texture = LoadEffectTexture(settings_.magic ? "beam_00" : "beam_02");
  // Magic takes the first strip, 0 to 0.25, and a plain arrow the last, 0.75 to 1.
  beam_->acrossStart = settings_.magic ? 0 : 1 - strip_width;
  beam_->acrossEnd = beam_->acrossStart + strip_width;
  for (const std::string_view texture : {"shine_00", "ball_02"}) {
    // The heads outlast the flight by half its length: a flight of 0.4 s gives them 0.6 s, which
    // is as long as such an arrow stays.
    const auto& head = beam_->heads.emplace_back(LooseQuad(texture, Slot::Additive, 1.5 * settings_.duration));
    Particle(head.get()).size(4 * settings_.beamWidth).color(ColorsOf(settings_).head).fade(0.1f, 0.8f).on_top();
  }
}

bool CArrow::Update(double dt) {
  if (Crossed(0.01, dt)) PlayLaunchSounds();
  // This comes before the returns below, so a frame long enough to skip the whole rest still sets
  // off the impact. The flag keeps it to one burst, as the time test stays true while the arrow
  // lingers.
  if (!landed_ && time >= settings_.duration) {
    landed_ = true;
    if (settings_.level == 0 && settings_.impactLevel > 0) Impact();
  }
  if (beam_) {
    // Outside the list nothing else moves the beam's clock, so it is set forward here before the
    // beam updates. When the beam ends, the arrow ends with it.
    beam_->time += dt;
    if (!beam_->Update(dt)) return false;
  }
  if (time >= settings_.duration + linger_time) return false;

  if (beam_) ExtendTrail(dt);
  const float progress = ProgressAt(time);
  Pose(progress);
  // A long frame sheds one set of sparkles, however many ticks it covers. The tip is read after
  // Pose, so they start at this frame's position.
  if (settings_.level >= 1 && Every(0.02, dt).any()) ShedTipSparkles(Tip(), DirectionAt(progress), settings_.size);
  return true;
}

void CArrow::Draw() {
  if (beam_ && !beam_->IsOver()) beam_->Draw();
  DrawFlight(mesh_.get(), headGlow_.get(), world_);
}

float CArrow::ProgressAt(double moment) const { return FlightProgress(moment, settings_.duration); }

Vector3 CArrow::DirectionAt(float progress) const { return FlightHeading(settings_.path, progress); }

// The levels add up: a shot of level 2 plays ef933, ef037, ef044 and ef048. A shot of level 0
// without an impact has ef037 alone.
void CArrow::PlayLaunchSounds() const {
  const int level = settings_.level;
  if (level >= 1) PlaySe("ef933");
  if (level == 0 && settings_.impactLevel > 0) PlaySe("ef044");
  PlaySe("ef037");
  if (level >= 2) PlaySounds({"ef044", "ef048"});
  if (level >= 3) PlaySounds({"ef082", "ef703", "ef931"});
}

void CArrow::Impact() const {
  const Palette& colors = ColorsOf(settings_);
  const Vector3 target = settings_.path.to;
  // The burst's measures follow from the arrow's size. At size 1.5 the reach is 6, the sparks get
  // 6.6, the streaks 7.2 and the whirl 10.5.
  const float size = settings_.size, reach = 4 * size;
  SpawnHitGlow(target, colors.glow, reach, 0);
  SpawnSparkBurst(target, colors.sparks, 0.15f, 1.1f * reach, 8, 0.6, 0);
  SpawnStreaksVertical(target, colors.streaks, 1.2f * reach, 12, 0.5f, 0.8, 0);
  SpawnDoubleRing(target, 0x506464C8, reach, 0);
  PlaySe("sb023");
  if (settings_.impactLevel >= 2) {
    SpawnLandingBlast(target, colors.glitter, colors.fire, size);
    PlaySe("ef060");
  }
  if (settings_.impactLevel >= 3) {
    SpawnRotateHit(target, 7 * size, 0.3, ToChannels(colors.whirl));
    PlaySe("ef803");
  }
}

void CArrow::ExtendTrail(double dt) {
  constexpr double step = 0.03;
  const uint32_t color = ColorsOf(settings_).wind;
  // Points are laid at the ticks' own times and not at the frame's, so the curve keeps its shape
  // when one frame covers several ticks.
  for (Tick tick : Every(step, dt)) {
    const float progress = ProgressAt(tick.time);
    const Vector3 point = settings_.path.At(progress);
    beam_->PushPoint(point);
    // The wind stops one step before the landing, while the beam still gets its point. In a flight
    // of 0.5 s the tick at 0.48 leaves no lines, as 0.51 is past the end.
    if (settings_.windWidth <= 0 || tick.time + step >= settings_.duration) continue;
    const Vector3 direction = DirectionAt(progress);
    for (int i = 0; i < 3; ++i) {
      SpawnArrowSpeedLine(point, direction, color, 2 * settings_.beamWidth, settings_.windWidth);
    }
    if (settings_.level >= 3) SpawnArrowCone(point, direction, color, settings_.windWidth);
  }
}

// The mesh points up, with its tip at the origin. It leads the beam, by less and less.
void CArrow::Pose(float progress) {
  const Vector3 point = settings_.path.At(progress);
  if (beam_) beam_->MoveHead(point);
  // Dropping the fraction makes the arrow land after a whole number of half turns: 0.4 s gives
  // 25.6, so 25. A flight of no time does not spin.
  const auto half_turns = static_cast<float>(std::trunc(64 * settings_.duration));
  const math::Matrix turned = Orientation(half_turns * pi * progress, DirectionAt(progress), true);
  world_ = FlightPose(point, turned, settings_.size, 3, progress);
}

}  // namespace efEffect
