/*
 * Gives the links of a group their look for each state. A link's picture is either a sprite, which
 * plays the animation listed for that state, or a layer, which is scaled instead. Hovering and
 * releasing play a lead-in once and use the sprite's onEnd callback to go on to a loop. Pressing
 * affects sprites alone, and its callback owns a hold on the script.
 */
#include "scenario/process/link_looks.h"

#include <memory>
#include <string>

#include "platform/math/convert.h"
#include "scenario/picture/scene_visuals.h"
#include "scenario/process/scene_waits.h"

namespace {

constexpr bool once = false, repeating = true;
constexpr float hovered_layer_scale = 3;
constexpr float released_layer_scale = 0.5f;

/// Holds the script for as long as it lives, so that a sprite that is removed in mid-animation lets go too.
struct SceneHold {
  SceneHold() { ++SceneHoldCount; }
  ~SceneHold() { ReleaseSceneHold(); }
  SceneHold(const SceneHold&) = delete;
  SceneHold& operator=(const SceneHold&) = delete;
};

// A state beyond the end of the list gives an empty name, which Play treats as nothing to play.
std::string AnimationFor(const Link& link, size_t state) {
  return state < link.animations.size() ? link.animations[state] : std::string();
}

// Without a usable animation the sprite stays as it is, and the false lets the caller fall back or
// take no hold. Otherwise the callback of the former state is dropped, so that it cannot act at
// the end of the new animation.
bool Play(CSprite& sprite, const std::string& animation, bool loop) {
  if (animation.empty() || sprite.FindAnimation(animation) < 0) return false;
  sprite.Show(animation, loop);
  sprite.onEnd = nullptr;
  return true;
}

/// Plays the lead-in, if the link has one, and then stays in the other state.
void PlayInto(CSprite& sprite, const Link& link, size_t lead_in, size_t lasting) {
  const std::string loop = AnimationFor(link, lasting);
  if (!Play(sprite, AnimationFor(link, lead_in), once)) {
    Play(sprite, loop, repeating);
    return;
  }
  // A copy of the sprite takes the callback along, and may outlive this one.
  sprite.onEnd = [loop](ISprite& ended, double) {
    Play(static_cast<CSprite&>(ended), loop, repeating);
    return true;
  };
}

void ShowGroup(int32_t group, size_t lead_in, size_t lasting, float layer_scale) {
  for (const Link& link : Links) {
    const SceneVisual* visual = link.group == group ? FindVisualByPrefix(link.visual) : nullptr;
    if (!visual) continue;
    if (visual->sprite) PlayInto(*visual->sprite, link, lead_in, lasting);
    if (visual->layer) {
      visual->layer->scale = {layer_scale, layer_scale};
      visual->layer->flags |= D3DPlane::placement_changed;
    }
  }
}

}  // namespace

math::Rect LinkArea(const Link& link) {
  const SceneVisual* visual = FindVisualByPrefix(link.visual);
  if (!visual) return {};
  if (visual->sprite) return visual->sprite->bounds;
  const math::RectF& area = visual->layer->Bounds();
  return {math::saturate(area.left), math::saturate(area.top), math::saturate(area.right), math::saturate(area.bottom)};
}

void ShowLinksHovered(int32_t group) {
  ShowGroup(group, link_state::hover_once, link_state::hover, hovered_layer_scale);
}

void ShowLinksReleased(int32_t group) {
  ShowGroup(group, link_state::released, link_state::normal, released_layer_scale);
}

void ShowLinksPressed(int32_t group) {
  for (const Link& link : Links) {
    CSprite* sprite = link.group == group ? FindSprite(link.visual) : nullptr;
    // A link without a pressed animation takes no hold, as there would be no end to release it.
    if (!sprite || !Play(*sprite, AnimationFor(link, link_state::pressed), once)) continue;
    // The shared pointer makes the callback copyable and lets copies of the sprite share a single
    // hold, so the count goes up once for each link. The hold is released when the last copy of
    // the callback is gone, which clearing onEnd brings about here.
    sprite->onEnd = [hold = std::make_shared<SceneHold>()](ISprite& ended, double) {
      ended.onEnd = nullptr;
      return true;
    };
  }
}
