/*
 * Lets scripts animate visuals through one function. Calls with a command kind add to
 * `PendingVisualCommands`; a call with kind 0 then hands the batch to the named or current visual,
 * so the order of calls is the order of the queue.
 */
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "base/settings/options.h"
#include "base/settings/volume.h"
#include "bindings/families.h"
#include "bindings/picture/script_units.h"
#include "platform/image/argb.h"
#include "platform/math/convert.h"
#include "scenario/choice/replay_state.h"
#include "scenario/picture/scene_visuals.h"
#include "script/state/system_flags.h"

namespace bindings {
namespace {

using Kind = VisualCommandKind;

/// Not a command: it hands the pending ones to a visual.
constexpr Kind apply_kind{0};

/// A time or a curve that stands for 0.
constexpr int32_t left_out = 1000;

math::Vector2 ToVector(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Units differ by kind: `MoveBy` is a distance and gets no window origin, while `MoveTo` is a
// place and does. A rotation comes in turns, so 0.25 becomes 90 degrees.
math::Vector2 TargetOf(Kind kind, double x, double y) {
  constexpr double degrees_per_turn = 360;
  switch (kind) {
    case Kind::Pivot:
    case Kind::MoveBy: return ToPixels(x, y);
    case Kind::MoveTo: return ToWindowPoint(x, y);
    case Kind::Scale:
    case Kind::Scroll: return ToVector(x, y);
    case Kind::Rotate: return ToVector(x * degrees_per_turn, 0);
    case Kind::Shake: return ToVector(x * ScreenScale, y * ScreenScale);
    default: return {};
  }
}

// Kinds that carry a single number get it here, cut towards zero: an alpha of 0.5 gives 127.
int32_t NumberOf(Kind kind, double x, uint32_t colour) {
  switch (kind) {
    case Kind::Alpha: return math::truncate(x * 255);
    case Kind::Blend:
    case Kind::Animation:
    case Kind::Priority: return math::truncate(x);
    // Scaled by the player's effects level: 80 at level 50 gives 40. The product is taken in 64
    // bits so that it can't overflow.
    case Kind::Sound: return static_cast<int32_t>(int64_t{math::truncate(x)} * GetEffectsLevel() / 100);
    case Kind::Color: return static_cast<int32_t>(colour);
    default: return 0;
  }
}

void ApplyPendingCommands(const std::string& target, QueueMode mode) {
  SceneVisual* visual = FindVisualByPrefix(target);
  // Without a target the batch is dropped, or it would reach the next visual instead.
  if (!visual) return PendingVisualCommands.clear();
  if (visual->layer) {
    SetLayerCommands(*visual->layer, std::exchange(PendingVisualCommands, {}), mode);
  } else {
    SetSpriteCommands(*visual->sprite, mode);
  }
  // A step of no time applies what is due at once. The visual may end there, and is released by
  // its full name.
  if (!visual->Step(0)) ReleaseVisual(visual->name);
}

void Effect(Kind kind, double x, double y, uint32_t a, uint32_t r, uint32_t g, uint32_t b, std::string_view name,
            double time, int32_t curve) {
  // For this kind `x` is the queue mode, and anything below 1 counts as 0.
  if (kind == apply_kind) return ApplyPendingCommands(NameOrCurrent(name), QueueMode{x >= 1 ? math::truncate(x) : 0});

  VisualCommand command =
      TimedVisualCommand(kind, curve == left_out ? 0 : curve, AdvEffectEnable && time != left_out ? time : 0);
  command.target = TargetOf(kind, x, y);
  command.number = NumberOf(kind, x, argb::pack(a, r, g, b));
  command.name = name;
  // Uses the duration settled above, so a time that was left out adds nothing.
  if (Replay.running && !SystemFlags.ctrl_skip_off) Replay.effect_time += command.duration;
  PendingVisualCommands.push_back(std::move(command));
}

}  // namespace

void BindVisualAnimation(Module& module) { module.Function("_effect", Effect); }

}  // namespace bindings
