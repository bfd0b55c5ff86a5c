/*
 * Sends glowing heads from one place to another, each rising first and then bending towards its
 * target with a beam and falling motes behind it. SpawnDrains staggers three of them by starting
 * their clocks below zero. In each Update the head flies before its position goes to the beam and
 * the motes, and on arrival the stream ends while the beam and its head fade on.
 */
#include "effect/battle/missiles/drain.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

constexpr double fade_time = 0.3;
constexpr float top_speed = 60;  ///< Units a second.

void SpawnDrains(bool blue, Vector3 from, Vector3 to, float size, double delay,
                 std::initializer_list<std::string_view> closing) {
  for (int i = 0; i < 3; ++i) {
    const double start = 0.1 * i + delay;
    // With a delay of 0.5 s the clocks start at -0.5, -0.6 and -0.7, and each sound is put off by
    // the same amount.
    SpawnEffect<CDrain>(0.3f * size, from, to, blue, 1.0).time = -start;
    PlaySe("ef048", 100, start);
  }
  PlaySounds(closing, delay);
}

Vector3 RisingSwerve(float size) {
  const float a = RandomAngle();
  const float b = RandomAngle();
  // The sideways parts stay within 1 while the upward part is at least 2 plus twice the size, so
  // the way always leads mostly up. At size 0.3 it lies between 2.6 and 3.6 before normalizing.
  return math::normalize({std::cos(a) * std::cos(b), std::abs(std::sin(a)) + 2 + 2 * size, std::sin(b) * std::cos(a)});
}

}  // namespace

// The swerve is computed from the parameter, because its member is initialized before the size
// member.
CDrain::CDrain(float size, Vector3 from, Vector3 to, bool blue, double speed)
    : head_(from), target_(to), swerve_(RisingSwerve(size)), size_(size), speed_(speed), blue_(blue) {}

const CDrain::Colors& CDrain::Palette() const {
  static constexpr Colors blue{0xC82828B4, 0x78283CFF, 0x5050B4}, purple{0xC8B428B4, 0x78FF3CFF, 0xB450B4};
  return blue_ ? blue : purple;
}

bool CDrain::Update(double dt) {
  // Made here and not in the constructor, so a stream has no beam until its first update.
  if (!beam_) MakeBeam();
  if (!arrived_) Fly(dt);
  const double course = speed_ * time;
  if (Ticks(1.0 / 60, course, dt).any()) beam_->PushPoint(head_);
  if (Ticks(1.0 / 45, course, dt).any()) ShedMote();
  return !arrived_;
}

void CDrain::MakeBeam() {
  const float width = 0.7f * size_;
  beam_ = MakeRef<CEffectBeam>(Palette().beam, true, fade_time, 1.6f * width, 1.0f);
  beam_->texture = LoadEffectTexture("beam_00");
  beam_->acrossStart = 0;
  beam_->acrossEnd = 0.25f;
  beam_->PushPoint(head_);
  beam_->alphaFade = false;
  const auto& head = beam_->heads.emplace_back(LooseQuad("par01", Slot::Additive, std::numeric_limits<float>::max()));
  Particle(head.get()).at(head_).size(6 * width).color(Palette().head).uv({0, 0.5f, 0.5f, 1});
}

void CDrain::Fly(double dt) {
  const Vector3 way = target_ - head_;
  const float distance = length(way);
  // The target counts as reached when it lies within one full step, which is one unit at 60 frames
  // a second. This prevents overshooting, and it catches a distance of zero before the division
  // below.
  if (distance <= top_speed * dt) {
    Arrive();
    return;
  }
  // The pull towards the target grows from 0 to 1 as the swerve dies down. At speed 1 and 0.25 s
  // the velocity is 0.25 of the way to the target plus 0.45 of the swerve, so the head starts at
  // 36 units a second and works up to 60.
  const auto homing = static_cast<float>(std::min(speed_ * time, 1.0));
  const Vector3 velocity = way / distance * homing + swerve_ * ((1 - homing) * 0.6f);
  head_ += velocity * (top_speed * static_cast<float>(dt));
}

// Full until now, and then fading out.
void CDrain::Arrive() {
  const double course = speed_ * time;
  if (CBillboard* head = beam_->heads.empty() ? nullptr : beam_->heads.front().get()) {
    head->lifetime = fade_time + course;
    // The fade begins at the part of the lifetime already used: after 0.7 s at speed 1 the
    // lifetime becomes 1 s and the fade starts at 0.7.
    Particle(head).fade(0, static_cast<float>(course / (fade_time + course)));
  }
  arrived_ = true;
  // Update pushes this position right afterwards, so the beam reaches the target exactly.
  head_ = target_;
}

void CDrain::ShedMote() const {
  const float size = Between(1, 3) * size_;
  const float azimuth = RandomAngle();
  const Vector3 start = head_ + OnCircle(azimuth, Between(0, 3) * size_);
  Quad("ball_02", Slot::Additive, Seconds(0.4, 0.6))
      .at(start)
      .size(size)
      .color(RandomAlpha(Palette().motes, 100, 160))
      .move_to(start - Up(Between(8, 12) * size_), EaseSquare);
}

void SpawnDrainBlue(Vector3 from, Vector3 to, float size, double delay) {
  SpawnDrains(true, from, to, size, delay, {"ef098", "ef103"});
}

void SpawnDrainPurple(Vector3 from, Vector3 to, float size, double delay) {
  SpawnDrains(false, from, to, size, delay, {"ef098", "ef103"});
}

void SpawnDrainPurpleNow(Vector3 from, Vector3 to, float size) { SpawnDrains(false, from, to, size, 0, {"ef104"}); }
