#pragma once

#include <cstdint>
#include <functional>

#include "platform/math/vector.h"
#include "scenario/picture/visual_command.h"

// What the queues of layers and sprites have in common.

/// A step that makes timed commands start again.
inline constexpr double restart_step = -1;

/// One command at one moment. Each of these takes what the visual has now, and answers what it is to have.
class CommandStep {
 public:
  CommandStep(VisualCommand& command, float progress)
      : command_(command), progress_(progress), first_(command.duration == 0 || progress == 0 || !command.started) {}

  const VisualCommand& Command() const { return command_; }
  bool IsFirst() const { return first_; }

  math::Vector2 Towards(math::Vector2 current, math::Vector2 target);
  math::Vector2 Towards(math::Vector2 current) { return Towards(current, command_.target); }
  /// For both kinds of move.
  math::Vector2 Moved(math::Vector2 current);
  /// For `Alpha` and `Color`.
  uint32_t Coloured(uint32_t current);

 private:
  VisualCommand& command_;
  float progress_;
  bool first_;
};

enum class QueueOutcome { Stepped, Looped, Released };

/// Advances the commands up to the first that blocks, and empties a queue that has ended. It carries out `Sound`,
/// `Loop` and `Release` itself, and hands each other active command to `apply`.
QueueOutcome StepQueue(VisualCommands& queue, double step, const std::function<void(CommandStep&)>& apply);

/// Answers whether the queue then holds a move.
bool InsertCommands(VisualCommands& queue, VisualCommands commands, QueueMode mode);
