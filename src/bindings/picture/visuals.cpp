/*
 * Creates, changes and removes the pictures of a scene for scripts. Several functions leave the
 * name of their visual in `CurrentVisualName`, and later calls without a name, such as `_patch` or
 * `_trans`, act on that one. Negative numbers often stand for a default, and empty strings for a
 * missing name or source.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "bindings/families.h"
#include "bindings/hooks.h"
#include "bindings/picture/script_units.h"
#include "device/graphics/resources/image_file_cache.h"
#include "platform/image/argb.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"
#include "scenario/choice/replay_state.h"
#include "scenario/hooks.h"
#include "scenario/picture/capture.h"
#include "scenario/picture/create_visuals.h"
#include "scenario/picture/curtain.h"
#include "scenario/picture/draw_visuals.h"
#include "scenario/picture/patch.h"
#include "scenario/picture/stand.h"
#include "scenario/save/snapshot.h"
#include "scenario/skip/indicator.h"
#include "script/state/system_flags.h"

namespace bindings {
namespace {

constexpr int32_t default_priority = 1;
constexpr int32_t background_priority = 0;
constexpr float default_stand_fade = 0.3f;

// The functions that receive this tell "no name" by `nullopt`, whereas scripts pass an empty
// string.
std::optional<std::string_view> UnlessEmpty(std::string_view text) {
  return text.empty() ? std::nullopt : std::optional(text);
}

/// Showing a picture of the folder "visual" unlocks it among the extras.
std::string TakeVisualPicture(std::string_view file) {
  SetMeFlagHook(file, 1);
  return fmt::sprintf("%s\\%s", "visual", file);
}

// A source that starts with the mark refers to a layer, not a file, so nothing is unlocked. The
// mark by itself means the background layer.
std::string LayerSource(std::string_view source) {
  if (!source.starts_with(visual_copy_mark)) return TakeVisualPicture(source);
  return std::string(source).append(source.size() == 1 ? background_layer_name : "");
}

void Layer(std::string_view source, std::string_view name, uint32_t a, uint32_t r, uint32_t g, uint32_t b,
           int32_t priority, double w, double h) {
  // An unnamed layer is the background and goes to priority 0, a named one to 1. A priority of 0
  // or more is kept as passed.
  if (priority < 0) priority = name.empty() ? background_priority : default_priority;
  CurrentVisualName = name.empty() ? background_layer_name : name;
  // Without a source, `w` and `h` are a size in pixels: -1 and 200 give a plain colour over the
  // whole virtual width, 200 high.
  if (source.empty()) {
    const math::Size size{w < 0 ? VirtualScreenWidth : math::truncate(w),
                          h < 0 ? VirtualScreenHeight : math::truncate(h)};
    CreateColorLayer(CurrentVisualName, argb::pack(a, r, g, b), priority, size);
  } else {
    // With a picture, the same two arguments count repeats instead, and a negative one means once.
    const math::Vector2 repeat{w < 0 ? 1 : static_cast<float>(w), h < 0 ? 1 : static_cast<float>(h)};
    CreatePictureLayer({LayerSource(source), priority, repeat}, VisualKind::Picture, CurrentVisualName);
  }
}

void Patch(std::string_view file, std::string_view name, int32_t x, int32_t y) {
  // Patching counts as showing the file, so it is unlocked here as well.
  PatchLayer(NameOrCurrent(name), TakeVisualPicture(file), {x, y});
}

void Sprite(std::string_view file, std::string_view name, double x, double y, std::string_view animation, bool loop) {
  // The serial moves on for unnamed sprites alone: at 7 the name is "sp0007" and the next is
  // "sp0008".
  CurrentVisualName = name.empty() ? fmt::sprintf("sp%04d", SpriteSerial++) : name;
  CSprite* sprite = CreateSprite(CurrentVisualName, sjis::to_upper(file));
  // The current name has changed by now, even if no sprite could be made.
  if (!sprite) return;
  const math::Vector2 point = ToWindowPoint(x, y);
  sprite->position = {point.x, point.y, 0};
  if (!animation.empty()) sprite->SetAnimation(animation, sprite_flag::playing | (loop ? sprite_flag::looping : 0));
}

void Capture(std::string_view name, std::string_view source, int32_t priority, float scale, double interval) {
  // Draws before the new layer exists, so that the layer can't appear in its own capture.
  DrawVisuals(1);
  CreateLayer(UnlessEmpty(name), UnlessEmpty(source), scale, priority < 0 ? default_priority : priority);
  CurrentVisualName = name.empty() ? background_layer_name : name;
  // An interval of 0 or less leaves an earlier periodic capture as it is.
  if (interval > 0) PeriodicCapture = {CurrentVisualName, interval};
}

void Trans(std::string_view name, std::string_view rule, float smoothness) {
  if (SceneVisual* visual = FindVisualByPrefix(NameOrCurrent(name))) SetTransition(*visual, rule, smoothness);
}

// Disabled effects, a replay and skipping override the script's time. Otherwise a negative time
// means 0.3, while 0 is kept and shows the stand at once.
float StandFade(float time) {
  if (!AdvEffectEnable || Replay.running || SystemFlags.skip_running) return 0;
  return time >= 0 ? time : default_stand_fade;
}

void Stand(std::string_view name, int32_t position, float time, int32_t curve) {
  static int32_t cached_variant = 0;
  // The exchange stores the new setting while comparing the old one, so the cache is emptied once
  // per change and files are not reused from the other variant. The first call compares with 0.
  if (std::exchange(cached_variant, AdvNude) != AdvNude) ClearFileCache();
  // No name together with `keep` is the request to remove the stands; the current name stays.
  if (name.empty() && position == stand_position::keep) return ClearStands(StandFade(time));
  ShowStand(name, position, StandFade(time), name, curve);
  CurrentVisualName = name;
}

void Rename(std::string_view name, std::string_view new_name) {
  // The visual and the current name change together, so later calls without a name still find it.
  // If nothing matches, neither changes.
  if (SceneVisual* visual = FindVisualByPrefix(name)) CurrentVisualName = visual->name = new_name;
}

void Priority(std::string_view name, int32_t priority) {
  SceneVisual* visual = FindVisualByPrefix(name);
  if (!visual) return;
  // A negative priority changes nothing on the visual and merely makes it the current one.
  if (priority >= 0) visual->priority = priority;
  CurrentVisualName = name;
}

void Clear(std::string_view name) {
  // Asked for before anything is removed, and even if no visual has that name.
  RequestSnapshot();
  // Clearing without a name also resets the colour behind the visuals, undoing `_setbgcolor`.
  if (name.empty()) SceneBackgroundColour = argb::black;
  ReleaseVisual(UnlessEmpty(name));
}

void SetBackgroundColour(uint32_t r, uint32_t g, uint32_t b) {
  // Scripts pass no alpha. It is packed as 0 and then filled by the mask, so the colour is opaque.
  SceneBackgroundColour = argb::alpha_mask | argb::pack(0, r, g, b);
}

void MoveCurtain(bool closed, double time) {
  SetCurtain(closed, time);
  SetIndicatorVisible(false);
  // Moving the curtain ends skipping, both requested and running, unless the player's setting
  // keeps it.
  if (!MsgSkipLowCancel) SystemFlags.skip_request = SystemFlags.skip_running = false;
}

}  // namespace

void BindVisuals(Module& module) {
  module.Function("_layer", Layer);
  module.Function("_patch", Patch);
  module.Function("_sprite", Sprite);
  module.Function("_capture", Capture);
  module.Function("_trans", Trans);
  module.Function("_stand", Stand);
  module.Function("_rename", Rename);
  module.Function("_priority", Priority);
  module.Function("_clear", Clear);
  module.Function("_setbgcolor", SetBackgroundColour);
  module.Function("_curtain", MoveCurtain);
}

}  // namespace bindings
