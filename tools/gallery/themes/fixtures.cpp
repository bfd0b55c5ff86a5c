/*
 * Shows effects that last for as long as something holds them, which the callbacks imitate with
 * steer. The pulses and marks are spawned once, and a steered function then ends them through a
 * handle. The spots and crosses have no object to hold: they are emitted anew on each steered
 * call, and end when the calls stop.
 */
#include "effect/battle/fixtures/pulse.h"
#include "effect/battle/fixtures/spots.h"
#include "effect/kit/kit.h"
#include "effect/list/effect_handle.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

using namespace efEffect;

// The owner of a mark lets it go after this long. A pulse it deletes, the others it tells to end.
constexpr double held = 1.5;

void hold_pulse(int side, bool taken) {
  // The steered function outlives this local, so it captures a copy of the handle.
  const EffectHandle<CPulse> pulse(SpawnEffect<CPulse>(5.0f, feet, side));
  steer(held, [pulse, taken](double time, double dt) {
    if (time >= held) {
      pulse.Delete();
      return;
    }
    constexpr double taken_at = 0.3;
    // True on the one step that crosses taken_at. With dt 0.02, time 0.31 passes because 0.29 is
    // still below 0.3, and the next step, 0.33, fails because 0.31 is not.
    if (taken && time >= taken_at && time - dt < taken_at) {
      pulse.Find()->SetStyle(CPulse::red_side);
      pulse.Find()->SetActive(true, 0);
    }
  });
}

void hold_mark(CEffect& mark) {
  const EffectHandle<CEffect> handle(mark);
  steer(held, [handle](double time, double) {
    // Find can come back null once the mark is gone, so it is tested before use.
    if (CEffect* found = handle.Find(); found && time >= held) found->SetShown(0);
  });
}

void emit(void (*spot)(Vector3 position, float size, double time, double dt)) {
  steer(held, [spot](double time, double dt) { spot(feet, 5, time, dt); });
}

const Theme fixtures{
    "fixtures",
    {
        {"blue-spot", 2.9, [] { emit(EmitBlueSpot); }},
        {"green-spot", 3.2, [] { emit(EmitGreenSpot); }},
        {"rising-crosses", 3.2,
         [] { steer(held, [](double time, double dt) { EmitRisingCrosses(time, dt, feet, 0xFFC8C850, 4); }); }},
        {"blue-pulse", 3.4, [] { hold_pulse(CPulse::blue_side, false); }},
        {"grey-pulse", 3.4, [] { hold_pulse(0, false); }},
        {"taken-pulse", 3.4, [] { hold_pulse(CPulse::blue_side, true); }},
        {"trap", 3.4, [] { hold_mark(SpawnEffect<CTrap>(5.0f, feet)); }},
        {"flower", 3.4, [] { hold_mark(SpawnEffect<CFlowerLight>(5.0f, feet)); }},
    }};

}  // namespace
}  // namespace gallery
