/*
 * Lists bolts, thunder balls, beams, a trail of after-images and a shattering dome. Single effects
 * are spawned straight from the table, while the beam and the dome need helpers. The beam has to
 * be fed points as time passes, and the dome starts its second stage from a callback at its end.
 */
#include "effect/kit/kit.h"
#include "effect/lightning/beam.h"
#include "effect/lightning/thunder.h"
#include "effect/lightning/thunder_ball.h"
#include "effect/model/shatter.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

void fly_beam(bool alpha_fade) {
  constexpr double flight = 0.6;
  // The steered function below captures this reference by value, so the beam lives at least as
  // long as that function does.
  const auto beam = MakeRef<CEffectBeam>(0xC86464C8, alpha_fade, 0.3, 1.0f, -2.0f);
  beam->texture = LoadEffectTexture("beam_00");
  beam->acrossEnd = 0.25f;
  // The head is stored in the beam's own list, and Particle only receives a bare pointer with
  // which to style it.
  Particle(beam->heads.emplace_back(LooseQuad("shine_00", Slot::Additive, flight)).get()).size(4).color(0xFF6464C8);
  steer(flight, [beam](double time, double) {
    // Dividing by flight turns the time into a share of the arch: at 0.3 of 0.6 seconds it is 0.5,
    // halfway along.
    beam->PushPoint(Arch{far_left, Up(11), far_right}.At(static_cast<float>(time / flight)));
  });
}

void crystal() {
  // Runs when the dome ends, and passes on the model's matrix of that moment, so the pieces start
  // from the dome as it then stands, after its growth.
  const auto shatter = [](CEffectModel& model) {
    ShatterMesh(model.model, "", Slot::Blended, model.WorldMatrix(), {}, 0.6, 9);
    return false;
  };
  DomeModel("", Slot::Blended, 0.3, {0, 5, 4, pi})
      .at(Up(5))
      .gradient(0xE0FFFFFF, 0xE03264C8)
      .grow({4, 5, 4}, EaseQuickRise)
      .on_end(shatter);
}

const Theme lightning{"lightning",
                      {
                          {"bolt", 1, [] { SpawnLightningVolt(feet, 40, 1.2f, 1).capped = true; }, 60},
                          {"blue-ball", 1.35, [] { SpawnEffect<CThunderBall>(chest, true, 1.0, 12.0f, 0.7f); }},
                          {"red-ball", 1.1, [] { SpawnEffect<CThunderBall>(chest, false, 0.5, 12.0f, 0.7f); }},
                          {"narrowing-beam", 0.9, [] { fly_beam(false); }},
                          {"fading-beam", 0.9, [] { fly_beam(true); }},
                          {"after-images", 1,
                           [] {
                             Trail("cross_00", Slot::Additive, 0.6, 0.05, 0.4)
                                 .at(far_left)
                                 .size(3)
                                 .color(0xFF6464C8)
                                 .thrown({33, 30, 0}, Up(-100))
                                 .spin(6)
                                 .fade();
                           }},
                          {"shatter", 1.1, crystal},
                      }};

}  // namespace
}  // namespace gallery
