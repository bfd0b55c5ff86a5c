#pragma once

#include <string_view>

#include "base/object/ref.h"
#include "device/graphics/resources/effect.h"
#include "device/graphics/resources/texture.h"

struct SceneVisual;

/// Makes a visual's alpha wipe it in and out along a rule image. The pixels that are most opaque in the rule come
/// first.
struct Transition {
  Ref<D3DTexture> rule;   ///< Null for no transition.
  Ref<D3DEffect> effect;  ///< Null for a hard edge.
  float smoothness = 0;   ///< The width of the soft edge, as a part of the rule's range.
};

/// `rule` names a picture of the folder "trans". An empty one ends the transition.
void SetTransition(SceneVisual& visual, std::string_view rule, float smoothness);

/// For a visual that has a rule.
void DrawInTransition(SceneVisual& visual);
