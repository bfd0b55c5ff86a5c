/*
 * Shows, moves, swaps and removes the character pictures of a scene. ShowStand first looks for a
 * stand that shows the wanted name already and moves it. Failing that, it settles the target
 * placement and the stand that must give way, then fades the new picture in or swaps the two
 * behind a cross-fade. A layer's `stand_slot` ties it to its row in `stand_places`, and later
 * calls rely on it to see which positions are taken.
 */
#include "scenario/picture/stand.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <utility>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "device/graphics/resources/image_file_cache.h"
#include "device/graphics/resources/texture.h"
#include "platform/gfx/scoped.h"
#include "platform/text/sjis.h"
#include "scenario/picture/capture.h"
#include "scenario/picture/command_queue.h"
#include "scenario/picture/create_visuals.h"

using Kind = VisualCommandKind;
using math::Vector2;

namespace {

constexpr int32_t opaque = 255;
constexpr float longest_fade_after_move = 0.3f;

/// The picture's centre as fractions of the virtual screen, and its size at a screen scale of 1.
struct StandPlace {
  float x = 0, y = 0, scale = 0;
  int32_t priority = 0;
};

/// By `stand_position`.
constexpr StandPlace stand_places[] = {
    {},
    {},
    {0.5f, 0.5f, 0.95f, 120},
    {0.5f, 0.45f, 0.8f, 110},
    {0.25f, 0.45f, 0.8f, 108},
    {0.75f, 0.45f, 0.8f, 109},
    {0.5f, 0.5f, 0.6f, 100},
    {0.2f, 0.5f, 0.6f, 98},
    {0.8f, 0.5f, 0.6f, 99},
    {0.2f, 0.45f, 0.8f, 106},
    {0.8f, 0.45f, 0.8f, 107},
};

/// In window pixels.
struct Placement {
  Vector2 point;
  float scale;
  int32_t priority;
  int32_t slot;
};

// `position` must be an index into `stand_places`, which ShowStand checks. On a virtual screen of
// 1280 by 720 at the origin, with a `ScreenScale` of 1, position 4 gives the point (320, 324),
// scale 0.8 and priority 108.
Placement PlacementAt(int32_t position) {
  const StandPlace& place = stand_places[position];
  const auto screen = math::RectF::from(VirtualScreenRect);
  return {{screen.left + screen.width() * place.x, screen.top + screen.height() * place.y},
          place.scale * static_cast<float>(ScreenScale),
          place.priority,
          position};
}

// The layer's scale includes the screen scale already, as in PlacementAt, so it must not be
// multiplied again.
Placement PlacementOf(const SceneVisual& stand) {
  return {stand.layer->Point(), stand.layer->scale.x, stand.priority, stand.layer->stand_slot};
}

// A stand under a layer name without "s_" is not found by these searches, though ClearStands,
// which goes by the kind alone, still removes it.
bool IsStand(const SceneVisual& visual) {
  return visual.kind == VisualKind::Stand && sjis::starts_with_ignoring_case(visual.name, "s_");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

/// Two names show one character when they part at something other than a letter, or just after a digit: "s_mira01" and
/// "s_mira02", or "s_mira1a" and "s_mira1b".
bool IsSameCharacter(std::string_view shown_name, std::string_view new_name) {
  // IsLetter knows only small letters, so the case must be folded first.
  const std::string shown = sjis::to_lower(shown_name), wanted = sjis::to_lower(new_name);
  const auto parting = std::ranges::mismatch(wanted, shown).in1;
  // Catches an empty new name too, and makes sure that there is a character before `parting` to
  // look at.
  if (parting == wanted.begin()) return false;
  // A new name that ends here, such as "s_mira" after "s_mira01", also counts as the same
  // character. "s_mirab" after "s_mira01" does not: it parts at a letter that follows a letter.
  return parting == wanted.end() || !IsLetter(*parting) || IsDigit(*std::prev(parting));
}

SceneVisual* FindStandShowing(std::string_view name) {
  // An empty name is a prefix of every name and would match the first stand.
  if (name.empty()) return nullptr;
  return FindVisual([&](const SceneVisual& v) { return IsStand(v) && sjis::starts_with_ignoring_case(v.name, name); });
}

SceneVisual* FindStandOfCharacter(std::string_view name) {
  return FindVisual([&](const SceneVisual& v) { return IsStand(v) && IsSameCharacter(v.name, name); });
}

// Only a stand picture stands at a position: a plain layer's slot of 0 is no position of its own.
SceneVisual* FindLayerAt(int32_t position) {
  return FindVisual([&](const SceneVisual& v) { return IsStand(v) && v.layer && v.layer->stand_slot == position; });
}

void MoveStand(SceneVisual& stand, int32_t position, float time, int32_t curve) {
  CLayer& layer = *stand.layer;
  if (!layer.commands.empty()) StepLayer(layer, restart_step);

  const Placement target = PlacementAt(position);
  const float scale = stand_places[position].scale;  // The layer multiplies it by its base scale.
  // The negative time lets the move run beside the scale. The scale blocks, so a fade added below
  // starts only when both are done.
  VisualCommands commands{MakeVisualCommand(Kind::MoveTo, curve, -time, target.point),
                          MakeVisualCommand(Kind::Scale, curve, time, {scale, scale})};
  const auto newest_first = layer.commands | std::views::reverse;
  if (const auto fade = std::ranges::find(newest_first, Kind::Alpha, &VisualCommand::kind);
      fade != newest_first.end()) {
    // Goes to the alpha that the newest queued fade was heading for. A move of 0.5 seconds gets a
    // fade of 0.3, one of 0.2 gets 0.2.
    commands.push_back(MakeVisualCommand(Kind::Alpha, fade->number, std::min(time, longest_fade_after_move)));
  }
  SetLayerCommands(layer, std::move(commands), QueueMode::Append);
  // Set while the picture is still on its way, so the new position counts as taken at once, and
  // asking for it again does not restart the move.
  layer.stand_slot = position;
  layer.base_scale = static_cast<float>(ScreenScale);
  stand.priority = target.priority;
}

void RemoveStand(SceneVisual& stand, float fade) {
  if (fade <= 0) return ReleaseVisual(stand.name);
  // The fade blocks the queue, so the release waits for it. Until then the stand stays in the list
  // and can still be found.
  SetLayerCommands(*stand.layer, {MakeVisualCommand(Kind::Alpha, 0, fade), MakeVisualCommand(Kind::Release, 0, 0)},
                   QueueMode::Replace);
}

/// A picture may come as two, NAMEl for the left half of the screen and NAMEr for the right.
std::string ChoosePicture(std::string_view file, float x) {
  const std::string picture = fmt::sprintf("stand\\%s", file);
  if (FindFile(GetResourcePath(ResourceKey::Picture, picture))) return picture;
  const auto screen = math::RectF::from(VirtualScreenRect);
  // The exact middle counts as right: on a screen 1280 wide that starts at 0, x = 320 takes "l"
  // and x = 640 takes "r". Whether that file exists shows only when it is loaded.
  return picture + (x - screen.left < screen.width() / 2 ? "l" : "r");
}

/// `picture` as `ChoosePicture` gives it.
CLayer* LoadStand(std::string picture, std::string_view name, const Placement& target) {
  const gfx::Scoped cache(ImageFileCacheEnabled, AdvCacheStand != 0);
  if (failed(CreatePictureLayer({std::move(picture), target.priority}, VisualKind::Stand, name))) return nullptr;
  CLayer* layer = FindLayer(name);
  layer->MoveTo(target.point);
  layer->scale = {target.scale, target.scale};
  layer->stand_slot = target.slot;
  // Scale commands are multiplied by this: with a `ScreenScale` of 2, a command for 0.8 ends at
  // 1.6, which matches the scale set above for the same position.
  layer->base_scale = static_cast<float>(ScreenScale);
  return layer;
}

CLayer* EnterStand(std::string_view file, std::string_view name, const Placement& target, float fade) {
  CLayer* layer = LoadStand(ChoosePicture(file, target.point.x), name, target);
  if (layer && fade > 0) {
    // The instant first command makes the picture transparent, so that the second has something to
    // fade in from.
    SetLayerCommands(*layer, {MakeVisualCommand(Kind::Alpha, 0, 0), MakeVisualCommand(Kind::Alpha, opaque, fade)},
                     QueueMode::Replace);
  }
  return layer;
}

void CrossFadeAway(const SceneVisual& old, float fade) {
  const std::string name = old.name;
  // The captured screen must still show the old picture, so the release comes after it.
  StartCrossFade(fade);
  ReleaseVisual(name);
}

/// The new picture is read and decoded on a worker while the screen is captured for the cross-fade.
CLayer* ReplaceStand(const SceneVisual& old, std::string_view file, std::string_view name, const Placement& target,
                     float fade) {
  std::string picture = ChoosePicture(file, target.point.x);
  const std::string path = GetResourcePath(ResourceKey::Picture, picture);
  // Lives until the function returns, and so outlasts the load at the end.
  std::optional<ImageFilePreparation> preparation;
  // A picture that is shown already is shared, and not read again.
  if (AdvCacheStand != 0 && !D3DTexture::Find(path)) preparation.emplace(path);
  // `old` is destroyed in this call and must not be read afterwards; `target` holds copies of its
  // values.
  CrossFadeAway(old, fade);
  return LoadStand(std::move(picture), name, target);
}

}  // namespace

CLayer* ShowStand(std::string_view file, int32_t position, float fade, std::optional<std::string_view> layer_name,
                  int32_t curve) {
  if (position < 0 || position >= std::ssize(stand_places)) return nullptr;
  // A fade of 0 makes moves instant, lets RemoveStand release at once and has EnterStand show the
  // picture without a fade.
  if (!AdvEffectEnable) fade = 0;
  const std::string name(layer_name.value_or(file));
  const bool keep = position == stand_position::keep;

  if (SceneVisual* shown = FindStandShowing(name)) {
    // A stand that is in its slot already is left alone, with the commands it is running.
    if (!keep && position != shown->layer->stand_slot) MoveStand(*shown, position, fade, curve);
    return shown->layer.get();
  }

  // Only `keep` looks for the character. With "s_mira01" at position 4, "s_mira02" takes over its
  // place under `keep`, but shown at position 5 it leaves "s_mira01" standing.
  SceneVisual* old = keep ? FindStandOfCharacter(name) : nullptr;
  const Placement target = old ? PlacementOf(*old) : PlacementAt(keep ? stand_position::centre : position);
  // Without such a character, whoever holds the target slot gives way. An empty name with `keep`
  // therefore clears the centre.
  if (!old) old = FindLayerAt(target.slot);
  if (name.empty()) {
    if (old) RemoveStand(*old, fade);
    return nullptr;
  }
  if (!old) return EnterStand(file, name, target, fade);
  return ReplaceStand(*old, file, name, target, fade);
}

void ClearStands(float fade) {
  // Comes before the removal, so that the stands are still there to fade from.
  StartCrossFade(fade);
  SceneVisuals.remove_if([](const SceneVisual& visual) { return visual.kind == VisualKind::Stand; });
}
