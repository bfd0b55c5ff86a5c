#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/object/ref.h"
#include "scenario/picture/layer.h"
#include "scenario/picture/scene_sprite.h"
#include "scenario/picture/transition.h"

// The named pictures of a story scene. Names are compared ignoring case, and every search answers the first match in
// drawing order, or null. Main thread only.

enum class VisualKind { Picture = 0, Stand = 1, Sprite = 2 };

/// Holds either a layer or a sprite.
struct SceneVisual {
  /// `StepLayer` or `StepSprite`.
  bool Step(double step);
  /// Heeds no transition.
  void Draw(D3DPlane::Blending blending);

  VisualKind kind = VisualKind::Picture;
  int32_t priority = 0;  ///< Higher ones lie in front.
  std::string name;
  Ref<CLayer> layer;
  std::unique_ptr<CSprite> sprite;
  Transition transition;
};

/// From the back to the front, as of the last `SortVisuals`. It is never destroyed: release its visuals instead.
inline auto& SceneVisuals = *new std::list<SceneVisual>;

/// The name of a layer that was given none.
inline constexpr std::string_view background_layer_name = "BG";

SceneVisual* FindVisual(std::predicate<const SceneVisual&> auto matches) {
  const auto found = std::ranges::find_if(SceneVisuals, matches);
  return found == SceneVisuals.end() ? nullptr : &*found;
}

CLayer* FindLayer(std::string_view name);
CSprite* FindSprite(std::string_view name);
SceneVisual* FindVisualByPrefix(std::string_view prefix);
SceneVisual* FindVisualOfLayer(const CLayer* layer);
SceneVisual* FindVisualOfSprite(const CSprite* sprite);

/// Removes the visuals of that name, or all when none is given. "*NAME" removes all but NAME.
void ReleaseVisual(std::optional<std::string_view> name);

/// By priority. Of two layers with the same, the one further right lies behind.
void SortVisuals();

/// Advances every visual by `step` seconds, and removes those that ask for it.
void UpdateVisuals(double step);
