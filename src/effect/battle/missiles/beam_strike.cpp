/*
 * Flies a glowing head in a straight line, drags a ribbon behind it and drops sparks, and fires
 * two of these with flashes and an explosion. The ribbon is made in the first Update and is an
 * effect of its own, reached through a handle, so it can fade after the emitter has ended. Each
 * Update moves the head first and then feeds its position to the ribbon and the sparks.
 */
#include "effect/battle/missiles/beam_strike.h"

#include <limits>
#include <utility>

#include "effect/battle/basic/flashes.h"
#include "effect/battle/basic/streaks.h"
#include "effect/battle/hits/impact.h"
#include "effect/kit/kit.h"

using namespace efEffect;

bool CByako::Update(double dt) {
  if (!made_) MakeBeam();
  // The ribbon may end on its own, so it is looked up in each frame and passed over when it is
  // gone.
  CEffectBeam* const beam = beam_.Find();
  const double progress = time / travelTime_;
  if (!done_) {
    if (progress < 1) {
      head_ = from_ + (to_ - from_) * static_cast<float>(progress);
    } else {
      Arrive();
    }
  }
  // Set before the push below, so the ribbon's last point is the target itself and not the last
  // place short of it.
  if (done_) head_ = to_;
  if (beam) beam->PushPoint(head_);
  if (Every(1.0 / 45, dt).any()) DropSpark();
  return !done_;
}

void CByako::MakeBeam() {
  CEffectBeam& beam = SpawnEffect<CEffectBeam>(0xC8B42828, true, tailTime_, 1.12f * size_, 1.0f);
  beam.texture = LoadEffectTexture("beam_00");
  beam.acrossStart = 0;
  beam.acrossEnd = 0.25f;
  beam.PushPoint(head_);
  beam.alphaFade = false;
  // The head must not expire on the way, so it gets an endless lifetime until Arrive sets the real
  // one.
  std::unique_ptr<CBillboard> head = LooseQuad("par01", Slot::Additive, std::numeric_limits<float>::max());
  Particle(head.get()).at(head_).size(4.2f * size_).color(0x78FF3C28).uv({0, 0.5f, 0.5f, 1}).on_top();
  beam.heads.push_back(std::move(head));
  beam.zEnable = false;
  beam_ = EffectHandle<CEffectBeam>(beam);
  made_ = true;
}

void CByako::Arrive() {
  CEffectBeam* const beam = beam_.Find();
  if (beam && !beam->heads.empty() && beam->heads.front()) {
    CBillboard& head = *beam->heads.front();
    head.lifetime = tailTime_ + time;
    // The fade starts at the share of the lifetime already spent, so the head does not jump in
    // brightness. Arriving at 0.6 s, it gets 0.9 s and fades from two thirds on.
    head.alphaTrack = {FadeProfile, EaseLinear, 0, static_cast<float>(time / (tailTime_ + time))};
  }
  done_ = true;
}

void CByako::DropSpark() const {
  const double lifetime = Seconds(0.4, 0.6);
  const float size = Between(1, 3) * size_;
  const uint32_t color = RandomAlpha(0xB45050, 100, 160);
  const Vector3 spot = head_ + RandomOnCircle(Between(0, 3) * size_);
  const float drop = Between(8, 12) * size_;
  Quad("ball_02", Slot::Additive, lifetime).at(spot).size(size).color(color).move_to(spot - Up(drop), EaseSquare);
}

// The size shapes only the explosion, which waits for the travel time; both beams keep a size of
// 1.2.
void SpawnByako(Vector3 from, Vector3 to, float size, double time) {
  for (int i = 0; i < 3; ++i) {
    const double delay = 0.07 * i;
    SpawnHitStreaks(from, 0xC8C86432, 0.1f, 13.5f, 1.0, delay);
    SpawnFlash(from, 0x00C86432, 0x00C83232, 18.75f, 0.2, delay);
  }
  for (int i = 0; i < 2; ++i) SpawnEffect<CByako>(from, to, time, 1.2f);
  PlaySounds({"ef044", "ef082", "ef933"});
  SpawnExplosionRings(to, size, time);
}
