/*
 * Carries out a sprite's queued commands and then its shake. StepSprite hands the command steps to
 * Apply, which picks the function for the kind. A move sets the shake's base along with the
 * position, and the shake then throws the sprite about that base. Priority alone is written to the
 * visual that owns the sprite.
 */
#include "scenario/picture/scene_sprite.h"

#include <utility>

#include "base/screen/screen.h"
#include "scenario/picture/command_queue.h"
#include "scenario/picture/links.h"
#include "scenario/picture/scene_visuals.h"

using Kind = VisualCommandKind;

namespace {

constexpr int32_t shake_steps_per_pixel = 1;

void Place(CSprite& sprite, math::Vector2 point) {
  sprite.position.x = point.x;
  sprite.position.y = point.y;
}

void ApplyMove(CSprite& sprite, CommandStep& step) {
  // Base and position move together; otherwise the next throw would pull a shaking sprite back to
  // its old place.
  sprite.shake.base = step.Moved(sprite.Point());
  Place(sprite, sprite.shake.base);
  RefreshLinkHover(sprite);
}

void ApplyScale(CSprite& sprite, CommandStep& step) {
  // Targets are meant for a screen scale of 1: with a `ScreenScale` of 2, a target of 1.5 ends at
  // 3.
  sprite.scale = step.Towards(sprite.scale, step.Command().target * static_cast<float>(ScreenScale));
  sprite.cameraOffset = 1;
}

void ApplyShake(CSprite& sprite, CommandStep& step) {
  // A sprite that shakes already is off its base.
  if (step.IsFirst() && sprite.shake.IsStill()) sprite.shake.base = sprite.Point();
  sprite.shake.amplitude = step.Towards(sprite.shake.amplitude);
  // A still shake yields no more positions, so the sprite would stay wherever the last throw left
  // it.
  if (sprite.shake.IsStill()) Place(sprite, sprite.shake.base);
}

void Apply(CSprite& sprite, CommandStep& step) {
  const VisualCommand& command = step.Command();
  switch (command.kind) {
    case Kind::MoveTo:
    case Kind::MoveBy: return ApplyMove(sprite, step);
    case Kind::Scale: return ApplyScale(sprite, step);
    case Kind::Shake: return ApplyShake(sprite, step);
    case Kind::Animation: return sprite.Show(command.name, command.number != 0);
    case Kind::Alpha:
    case Kind::Color: sprite.colour = step.Coloured(sprite.colour); return;
    case Kind::Blend: sprite.blendMode = static_cast<uint32_t>(command.number); return;
    case Kind::Priority:
      // The drawing order follows at the next sort, since UpdateVisuals sorts before it steps.
      if (SceneVisual* visual = FindVisualOfSprite(&sprite)) visual->priority = command.number;
      return;
    default: return;
  }
}

}  // namespace

void CSprite::Show(std::string_view animation, bool loop) {
  SetAnimation(animation, sprite_flag::auto_draw | sprite_flag::playing | (loop ? sprite_flag::looping : 0));
}

void SetSpriteCommands(CSprite& sprite, QueueMode mode) {
  // The pending list is emptied whatever the mode does with the commands.
  if (InsertCommands(sprite.commands, std::exchange(PendingVisualCommands, {}), mode)) sprite.moved = true;
}

bool StepSprite(CSprite& sprite, double step) {
  const QueueOutcome outcome = StepQueue(sprite.commands, step, [&](CommandStep& moment) { Apply(sprite, moment); });
  // A queue that looped keeps its sprite but skips the shake and filter for this step; the
  // remaining outcomes remove the sprite.
  if (outcome != QueueOutcome::Stepped) return outcome == QueueOutcome::Looped;

  if (const auto thrown = sprite.shake.Advance(step, shake_steps_per_pixel)) Place(sprite, *thrown);
  const bool unscaled = ScreenScale == 1 && sprite.scale == math::Vector2{1, 1};
  sprite.filter = unscaled ? gfx::Filter::Point : gfx::Filter::Linear;
  return true;
}
