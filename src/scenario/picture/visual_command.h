#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vector.h"

/// Scripts pass these numbers. Any other does nothing, but takes its time in the queue.
enum class VisualCommandKind : int32_t {
  Pivot = 1,       ///< `target` in pixels. Layers only.
  MoveTo = 2,      ///< `target` in window pixels.
  MoveBy = 3,      ///< `target` in pixels.
  Alpha = 4,       ///< `number`, 0 to 255.
  Scale = 5,       ///< `target`.
  Rotate = 6,      ///< `target.x` in degrees. Layers only.
  Shake = 8,       ///< `target` is the amplitude in pixels.
  Blend = 9,       ///< `number` is the mode.
  Release = 10,    ///< Removes the visual.
  Animation = 11,  ///< Plays `name`, in a loop unless `number` is 0. Sprites only.
  Loop = 12,       ///< Starts the queue again.
  Priority = 13,   ///< `number`.
  Scroll = 14,     ///< `target` in repeats of the picture a second. Layers only.
  Sound = 15,      ///< Plays `name` at the level `number`, 0 to 10000.
  Color = 16,      ///< `number` is ARGB.
};

/// One entry in the animation queue of a layer or sprite.
struct VisualCommand {
  /// Advances by `step` seconds, and answers the eased progress from 0 to 1. The step in which it starts answers 0, and
  /// so does a negative step, which makes it start again. An instant command, and any while skipping, answers 1.
  float Progress(double step);

  bool IsMove() const { return kind == VisualCommandKind::MoveTo || kind == VisualCommandKind::MoveBy; }

  VisualCommandKind kind{};
  bool active = true;
  bool blocking = false;  ///< The commands behind it wait until it is done.
  math::Vector2 target;
  int32_t number = 0;
  std::string name;
  double duration = 0;  ///< Seconds, never negative.
  int32_t curve = 0;    ///< 0 is linear; a positive one starts slowly, a negative one fast.

  // What the visual had when the command started.
  math::Vector2 start;
  uint32_t start_colour = 0;
  bool started = false;
  double elapsed = 0;
};

using VisualCommands = std::vector<VisualCommand>;

/// A positive `time` blocks the queue. A negative one runs that long beside the commands that follow.
VisualCommand TimedVisualCommand(VisualCommandKind kind, int32_t curve, double time);

// These two also add the duration to the time that a replay must let pass.
VisualCommand MakeVisualCommand(VisualCommandKind kind, int32_t curve, double time, math::Vector2 target);
VisualCommand MakeVisualCommand(VisualCommandKind kind, int32_t number, double time);

/// Scripts pass these numbers. Any other drops the new commands.
enum class QueueMode : int32_t { Replace = 0, Prepend = 1, Append = 2 };

/// What a script has described and not yet given to a visual.
inline VisualCommands PendingVisualCommands;
