/*
 * Keeps a trail of points in three parallel vectors: position, age and texture v. `Update` ages
 * and scrolls the points, then steps the heads, and last asks `IsOver`, so the answer reflects
 * both. Aged-out points stay in the vectors and merely stop changing. `Draw` lays the ribbon first
 * and the heads over its newest point.
 */
#include "effect/lightning/beam.h"

#include <algorithm>

#include "device/graphics/application.h"
#include "effect/lightning/strip.h"
#include "effect/list/slot.h"
#include "effect/particle/quad_batch.h"
#include "effect/track/channels.h"

CEffectBeam::CEffectBeam(uint32_t color, bool alpha_fade, double point_lifetime, float width, float scroll)
    : CEffect(EffectType(Slot::Additive)),
      color(color),
      width(width),
      pointLifetime(point_lifetime),
      scroll(scroll),
      alphaFade(alpha_fade) {}

void CEffectBeam::PushPoint(math::Vector3 point) {
  if (points_.empty()) allExpired_ = false;
  // A `ScreenStrip` holds no more than this. All three vectors drop their front together, or the
  // indices would no longer match.
  if (points_.size() == ScreenStrip::max_points) {
    points_.erase(points_.begin());
    ages_.erase(ages_.begin());
    along_.erase(along_.begin());
  }
  points_.emplace_back();
  ages_.push_back(0);
  along_.push_back(0);
  MoveHead(point);
}

void CEffectBeam::MoveHead(math::Vector3 point) {
  if (points_.empty()) return;
  points_.back() = point;
  if (points_.size() == 1) return;
  // The texture keeps its aspect along the ribbon.
  const size_t previous = points_.size() - 2;
  // `width` is half the ribbon: with 0.5 and u from 0 to 1, a step of 3 units adds 3 to v.
  along_.back() = along_[previous] + length(point - points_[previous]) * (acrossEnd - acrossStart) / (2 * width);
}

bool CEffectBeam::Update(double dt) {
  AgePoints(dt);
  UpdateHeads(dt);
  return !IsOver();
}

void CEffectBeam::AgePoints(double dt) {
  allExpired_ = true;
  for (size_t i = 0; i < points_.size(); ++i) {
    // Tested before the age grows, so a point that passes its lifetime in this update still keeps
    // the beam alive until the next.
    if (!(ages_[i] < pointLifetime)) continue;
    allExpired_ = false;
    ages_[i] += dt;
    along_[i] += static_cast<float>(scroll * dt);
  }
}

void CEffectBeam::UpdateHeads(double dt) {
  // Ended heads stay as nulls until all are gone, so the others keep their indices.
  if (std::ranges::all_of(heads, [](const auto& head) { return !head; })) heads.clear();
  for (std::unique_ptr<CBillboard>& head : heads) {
    if (!head) continue;
    head->time = time;
    if (!head->Update(dt)) head.reset();
  }
}

void CEffectBeam::Draw() {
  if (points_.empty()) return;
  const gfx::Scoped depth_test(D3D_State().depth.test, zEnable);
  if (points_.size() > 1) DrawRibbon();
  for (const std::unique_ptr<CBillboard>& head : heads) {
    if (head) DrawHead(*head);
  }
}

void CEffectBeam::DrawRibbon() const {
  SetEffectTexture(texture.get());
  ScreenStrip strip(points_);
  for (size_t i = 0; i < points_.size(); ++i) {
    const double life_left = std::max(0.0, 1 - ages_[i] / pointLifetime);
    ScreenStrip::Rung rung{width, color, acrossStart, acrossEnd, along_[i]};
    if (alphaFade) {
      // While the beam is young, its tail fades towards the place where it began.
      const double strength = time >= pointLifetime ? life_left : (time - ages_[i]) / pointLifetime;
      // Doubling keeps full alpha down to half strength: with a lifetime of 0.4 in an older beam,
      // age 0.1 gives 1 and age 0.3 gives 0.5.
      rung.color = FadeAlpha(color, std::min(1.0, 2 * strength));
    } else {
      rung.half_width *= static_cast<float>(life_left);
    }
    strip.Add(i, rung);
  }
  // `Add` draws only at a cut, so the last run is still waiting.
  strip.Flush();
}

void CEffectBeam::DrawHead(CBillboard& head) const {
  constexpr float core_size = 0.75f;
  head.cur.pos = points_.back();
  head.Draw();
  // The second pass adds a brighter core: a head of size 4 is drawn again at 3, and both settings
  // are then restored.
  const gfx::Scoped smaller(head.cur.size, head.cur.size * core_size);
  const gfx::Scoped brighter(D3D_State().stages[0].color.op, gfx::StageOp::Modulate4x);
  head.Draw();
}
