#pragma once

#include <string>
#include <string_view>

#include "device/sprite/sprite.h"
#include "platform/math/vector.h"
#include "scenario/picture/shake.h"
#include "scenario/picture/visual_command.h"

/// A sprite of a story scene, with a queue of animation commands. The scene draws it while it has the flag
/// `sprite_flag::auto_draw`. See create_visuals.h for making one.
class CSprite final : public ISprite {
 public:
  math::Vector2 Point() const { return {position.x, position.y}; }

  /// Starts an animation, and has the scene draw it. An unknown one changes nothing.
  void Show(std::string_view animation, bool loop);

  std::string name;
  VisualCommands commands;
  Shake shake;
  bool moved = false;  ///< It has been given a move command.
};

/// Takes all of `PendingVisualCommands`.
void SetSpriteCommands(CSprite& sprite, QueueMode mode);

/// False when the sprite asks to be removed. A negative step starts its running commands again.
bool StepSprite(CSprite& sprite, double step);
