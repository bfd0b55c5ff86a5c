/*
 * Builds timed commands and turns the time they have run into eased progress.
 */
#include "scenario/picture/visual_command.h"

#include <algorithm>
#include <cmath>

#include "scenario/choice/replay_state.h"
#include "script/state/system_flags.h"

namespace {

/// A hyperbola through (0, 0) and (1, 1). The curves 1 and -1 pass 1/3 and 2/3 at half time.
float Ease(float t, int32_t curve) {
  // A curve of 0 would make `e` 1 and divide by zero below.
  if (curve == 0) return t;
  const auto k = static_cast<float>(curve);
  // Curve 1 gives `e` = 1/2; at t = 0.5 the result is 1 - (2/3 - 1) / (-1/2) = 1/3.
  const float e = curve < 0 ? 1 - k : 1 / (k + 1);
  return 1 - (e / ((e - 1) * t + 1) - 1) / (e - 1);
}

}  // namespace

float VisualCommand::Progress(double step) {
  if (duration == 0 || SystemFlags.skip_running) return 1;
  if (step < 0) {
    started = false;
    return 0;
  }
  // The starting step's own time is not counted: with steps of 0.25 and a duration of 0.5, a
  // linear command answers 0, 0.5 and 1.
  if (!started) {
    started = true;
    elapsed = 0;
    return 0;
  }
  elapsed = std::min(elapsed + step, duration);
  // The clamp makes the equality exact, so the last answer is 1 without rounding.
  return elapsed == duration ? 1 : Ease(static_cast<float>(elapsed / duration), curve);
}

VisualCommand TimedVisualCommand(VisualCommandKind kind, int32_t curve, double time) {
  // A NaN time gives an instant command that does not block.
  return {.kind = kind, .blocking = time > 0, .duration = std::isnan(time) ? 0 : std::abs(time), .curve = curve};
}

VisualCommand MakeVisualCommand(VisualCommandKind kind, int32_t curve, double time, math::Vector2 target) {
  VisualCommand command = TimedVisualCommand(kind, curve, time);
  command.target = target;
  Replay.effect_time += command.duration;
  return command;
}

VisualCommand MakeVisualCommand(VisualCommandKind kind, int32_t number, double time) {
  VisualCommand command = MakeVisualCommand(kind, 0, time, {});
  command.number = number;
  return command;
}
