/*
 * Runs the animation queues of visuals. `StepQueue` advances the commands in order and wraps each
 * active one in a `CommandStep`, with which the caller's `apply` works out the new value. The
 * value that the visual had at the first step is kept in the command, and later steps interpolate
 * from it. Finished commands stay in the queue, inactive, until none is active, because a loop has
 * to start them again.
 */
#include "scenario/picture/command_queue.h"

#include <algorithm>
#include <iterator>

#include "base/files/resource_path.h"
#include "base/settings/volume.h"
#include "device/sound/direct_sound.h"
#include "platform/image/argb.h"
#include "platform/math/convert.h"

using Kind = VisualCommandKind;

namespace {

uint32_t FadeAlpha(uint32_t from, int32_t alpha, float progress) {
  const float distance = static_cast<float>(alpha) - argb::alpha(from);
  return argb::with_alpha(from, argb::alpha(from) + math::truncate_unsigned(distance * progress));
}

uint32_t FadeColour(uint32_t from, uint32_t to, float progress) {
  const auto mix = [&](uint8_t channel(uint32_t)) {
    const float start = channel(from), end = channel(to);
    return math::truncate_unsigned(start + (end - start) * progress);
  };
  return argb::pack(mix(argb::alpha), mix(argb::red), mix(argb::green), mix(argb::blue));
}

void PlayCommandSound(const VisualCommand& command) {
  // The sound takes its volume as a distance below full: `full_level` gives 0, and 0 gives
  // -`full_level`.
  const int32_t level = std::clamp(command.number, 0, full_level);
  PlaySoundFile(GetResourcePath(ResourceKey::Sound, command.name), level - full_level);
}

void Restart(VisualCommands& queue) {
  for (VisualCommand& command : queue) {
    command.active = true;
    command.Progress(restart_step);
  }
}

}  // namespace

// After the first step `current` is ignored, so rounding does not build up: from 10 to 30 at
// progress 0.25 gives 15.
math::Vector2 CommandStep::Towards(math::Vector2 current, math::Vector2 target) {
  if (first_) command_.start = current;
  return command_.start + (target - command_.start) * progress_;
}

math::Vector2 CommandStep::Moved(math::Vector2 current) {
  if (command_.kind == Kind::MoveTo) return Towards(current);
  if (first_) command_.start = current;
  // Here the target is a distance and not a place: from 10 by 30 at progress 0.25 gives 17.5.
  return command_.start + command_.target * progress_;
}

uint32_t CommandStep::Coloured(uint32_t current) {
  if (first_) command_.start_colour = current;
  const uint32_t from = command_.start_colour;
  if (command_.kind == Kind::Color) return FadeColour(from, static_cast<uint32_t>(command_.number), progress_);
  // Takes only the alpha from the fade and the other channels from the colour of this moment, so
  // that a colour change running beside it is kept.
  return argb::with_alpha(current, argb::alpha(FadeAlpha(from, command_.number, progress_)));
}

QueueOutcome StepQueue(VisualCommands& queue, double step, const std::function<void(CommandStep&)>& apply) {
  for (VisualCommand& command : queue) {
    const float progress = command.Progress(step);
    if (!command.active) continue;
    // Set before the command is carried out: one that reaches 1 is still applied this once, and so
    // lands exactly on its target.
    command.active = progress != 1;

    CommandStep moment(command, progress);
    switch (command.kind) {
      case Kind::Release: return QueueOutcome::Released;
      case Kind::Loop: Restart(queue); return QueueOutcome::Looped;
      case Kind::Sound: PlayCommandSound(command); break;
      default: apply(moment);
    }
    // A blocking command holds back the ones after it while it runs. In the step that ends it, the
    // next ones already get their turn.
    if (command.blocking && command.active) return QueueOutcome::Stepped;
  }
  if (std::ranges::none_of(queue, &VisualCommand::active)) queue.clear();
  return QueueOutcome::Stepped;
}

bool InsertCommands(VisualCommands& queue, VisualCommands commands, QueueMode mode) {
  const auto first = std::make_move_iterator(commands.begin()), last = std::make_move_iterator(commands.end());
  switch (mode) {
    case QueueMode::Replace: queue.assign(first, last); break;
    case QueueMode::Prepend: queue.insert(queue.begin(), first, last); break;
    case QueueMode::Append: queue.insert(queue.end(), first, last); break;
  }
  // Looks at the whole queue, so a move that was waiting before counts as well as a new one.
  return std::ranges::any_of(queue, &VisualCommand::IsMove);
}
