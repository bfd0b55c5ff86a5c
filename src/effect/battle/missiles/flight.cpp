/*
 * Holds the path arithmetic, drawing and effects that arrows and other thrown things share.
 * Progress gives a heading, both give a pose, and the last row of that matrix then places the glow
 * and the sparkles. Nothing is kept between calls.
 */
#include "effect/battle/missiles/flight.h"

#include "device/graphics/application.h"
#include "effect/battle/basic/explode.h"
#include "effect/battle/basic/rings.h"
#include "effect/battle/basic/sparks.h"
#include "effect/kit/kit.h"
#include "platform/gfx/scoped.h"

namespace efEffect {

float FlightProgress(double moment, double duration) {
  // The tests come first, so a duration of zero is never divided by and a late moment stays at 1.
  return moment >= duration || duration <= 0 ? 1 : static_cast<float>(moment / duration);
}

Vector3 FlightHeading(const Arch& path, float progress) {
  constexpr float look_ahead = 0.1f;
  const Vector3 ahead =
      progress < 0.5f ? path.FirstHalf(2 * progress + look_ahead) : path.SecondHalf(2 * progress - 1 + look_ahead);
  return normalize(ahead - path.At(progress));
}

math::Matrix FlightPose(Vector3 point, const math::Matrix& orientation, float size, float lift, float progress) {
  using math::Matrix;
  // The factors apply from left to right. The lift comes before the scaling and so grows with the
  // size: a lift of 3 at size 2 leads by 6 units at the start and by 1.2 on arrival.
  return Matrix::translation(Up(lift * (1 - 0.8f * progress))) * Matrix::scaling({size, size, size}) * orientation *
         Matrix::translation(point);
}

void DrawFlight(D3DObject* mesh, CBillboard* glow, const math::Matrix& world) {
  if (mesh) {
    const gfx::Scoped lighting(D3D_State().lighting, false);
    mesh->SetWorldMatrix(world);
    mesh->Update(0);
    mesh->Render();
  }
  if (!glow) return;
  glow->cur.pos = FlightTip(world);
  // A cut-out picture keeps the depth test as it was, even if that was off. The earlier state
  // returns at the end of the scope.
  const gfx::Scoped depth_test(D3D_State().depth.test, glow->slot == Slot::CutOut && D3D_State().depth.test);
  glow->Draw();
}

void ShedTipSparkles(Vector3 tip, Vector3 heading, float size) {
  constexpr uint32_t pale_blue = 0xC86464C8;
  Quad("ball_02", Slot::Additive, 0.7).at(tip).color(pale_blue).size(1.2f * size).grow(0).on_top();
  for (int i = 0; i < 2; ++i) {
    const Vector3 outward = RandomOnCircle(Between(4, 8));
    // The throw grows with the size, but the pull downward does not, so sparks of a big shot fly
    // farther before they drop.
    const Vector3 velocity = (outward + Up(Between(-4, 4)) + heading * 6) * size;
    Quad("cross_00", Slot::Additive, Between(0.8f, 1))
        .at(tip)
        .size(Between(0.3f, 0.6f) * size)
        .color(pale_blue)
        .thrown(velocity, Up(-30))
        .alpha_to(0, EaseFlicker)
        .on_top();
  }
}

void SpawnLandingBlast(Vector3 target, uint32_t glitter, uint32_t fire, float size) {
  SpawnGlitterBurst(target, glitter, 4 * size);
  SpawnEffect<CExplode>(
      CExplode::Settings{.position = target + Up(size), .color = fire, .duration = 0.1, .size = 2.5f * size});
  SpawnGroundRing(0xC86464C8, Slot::Additive, 0.6, "circle_04", target, 15 * size);
}

}  // namespace efEffect
