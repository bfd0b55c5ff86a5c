/*
 * Sends the window a mouse move at the resting pointer when the moved sprite is a link's visual,
 * so hover keeps up with pictures that move by themselves.
 */
#include "scenario/picture/links.h"

#include <algorithm>

#include "base/screen/window_messages.h"
#include "platform/host/host.h"
#include "scenario/picture/scene_visuals.h"

void RefreshLinkHover(const CSprite& sprite) {
  const bool is_link = std::ranges::any_of(Links, [&](const Link& link) {
    const SceneVisual* visual = FindVisualByPrefix(link.visual);
    return visual && visual->sprite.get() == &sprite;
  });
  if (is_link) MainWindow().send({.id = message_id::mouse_move, .point = platform::host().input().pointer()});
}
