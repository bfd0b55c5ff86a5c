/*
 * Keeps the page-end mark in one shared state and shows it either as an animated sprite or as a
 * glyph drawn anew on each call of `DrawIndicator`. That function first loads or drops the sprite
 * to match `EnterCursor`, then places it or draws the glyph. A change of mode plays a begin or end
 * animation, whose callbacks lead into a loop and watch auto mode on the way. The name of the
 * animation that plays tells what has been started already, so no separate state is kept for it.
 */
#include "scenario/skip/indicator.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "base/time/timer.h"
#include "device/sprite/sprite.h"
#include "platform/text/sjis.h"
#include "scenario/buttons/button_bar.h"
#include "scenario/message/frame.h"
#include "scenario/message/metrics.h"
#include "scenario/message/slot.h"
#include "scenario/message/text/reveal.h"
#include "scenario/process/scene_waits.h"

namespace {

constexpr std::string_view sprite_name = "dibo";
constexpr std::string_view standard_animation = "STANDARD";
constexpr uint32_t repeating = sprite_flag::playing | sprite_flag::looping;

struct ModeAnimations {
  std::string_view begin, loop, end;
};
constexpr ModeAnimations auto_animations{"AUTO_BEGIN", "AUTO", "AUTO_END"};
constexpr ModeAnimations skip_animations{"SKIP_BEGIN", "SKIP", "SKIP_END"};

struct Indicator {
  std::unique_ptr<ISprite> sprite;
  // Set when an attempt ended without a sprite, so that `NeedsIndicator` does not ask again.
  bool attempted = false;
  // The file was there but gave no sprite. This stops `LoadSprite` from trying it on every draw; a
  // file that is missing does not set it and is looked for again.
  bool unloadable = false;
  // Also kept up to date while a sprite exists, so that a glyph or a newly loaded sprite can take
  // over the same visibility.
  bool glyph_visible = false;
  const ModeAnimations* mode = &skip_animations;  ///< The one that began last.
  bool was_auto = false;                          ///< When the running transition last looked.
};

// Never freed, so no destructor releases the sprite when the program exits.
Indicator& indicator = *new Indicator;

bool WantsSprite() { return EnterCursor.shown && !EnterCursor.glyph; }
bool HasVisibleSprite() { return indicator.sprite && (indicator.sprite->flags & sprite_flag::auto_draw); }

void PlaceSprite(math::Point point) {
  indicator.sprite->position = {static_cast<float>(point.x), static_cast<float>(point.y), 1};
}

void LoadSprite() {
  if (indicator.unloadable || !SpriteFileExists(sprite_name)) return;
  indicator.sprite = ISprite::Create(sprite_name);
  indicator.unloadable = !indicator.sprite;
  if (!indicator.sprite) return;
  ScaleSpriteToScreen(*indicator.sprite);
  PlaceSprite(CurrentSlot().points.indicator);
}

// Runs as the transition advances, and turns it round when auto mode changes before the loop is
// reached. The two functions it calls may return early without noting the mode, so it is noted
// here as well.
bool FollowAutoMode(ISprite&, double) {
  if (indicator.was_auto == SystemFlags.auto_mode) return true;
  SystemFlags.auto_mode ? BeginAutoSkipIndicator() : EndAutoSkipIndicator();
  indicator.was_auto = SystemFlags.auto_mode;
  return true;
}

void StartTransition(std::string_view transition, std::string_view following_loop) {
  indicator.was_auto = SystemFlags.auto_mode;
  // If the animation cannot be set, the callbacks stay as they were.
  if (!indicator.sprite->SetAnimation(transition, repeating | sprite_flag::auto_draw)) return;
  indicator.sprite->onAdvance = FollowAutoMode;
  // The view is captured without its text, so callers must pass names that outlive the animation,
  // as the constants above do.
  indicator.sprite->onEnd = [following_loop](ISprite& sprite, double) {
    // Carries the current visibility over, so that a mark hidden during the transition stays
    // hidden in the loop.
    sprite.SetAnimation(following_loop, repeating | (sprite.flags & sprite_flag::auto_draw));
    sprite.onAdvance = sprite.onEnd = nullptr;
    return true;
  };
}

bool IsPlaying(std::string_view animation) {
  return sjis::equal_ignoring_case(indicator.sprite->GetAnimationName(), animation);
}

// The cursor position is relative to the word plane, or to the virtual screen where the slot has
// no planes. A sprite stands a little lower than the glyph: with a line height of 30, 0.35 * 30 =
// 10.5 is cut to 10.
math::Point PointAfterText(const WindowSlot& slot) {
  constexpr double sprite_drop = 0.35;  // In line heights.
  math::Point origin = VirtualScreenRect.origin();
  if (slot.planes) {
    origin = {math::truncate(slot.planes.word->position.x), math::truncate(slot.planes.word->position.y)};
  }
  if (indicator.sprite) origin.y += math::truncate(sprite_drop * MessageLineHeight());
  return origin + EnterCursorPosition;
}

math::Point IndicatorPoint() {
  constexpr int face_width = 3;  // In line heights.
  const WindowSlot& slot = CurrentSlot();
  // While skipping runs, the mark keeps to the slot's fixed point even if it should follow the
  // text.
  const bool follows = EnterCursor.follows_text && !SystemFlags.skip_running;
  math::Point point = follows ? PointAfterText(slot) : slot.points.indicator;
  if (slot.HasFaceOnRight()) point.x -= face_width * MessageLineHeight();
  return point;
}

void DrawGlyph(math::Point point) {
  constexpr double seconds_per_radian = 0.333;
  constexpr double bob_height = 4;
  D3DFont* font = EnsureSlotFont();
  if (!font) return;
  const int size = MessageLineHeight();
  // The absolute sine gives a hop that repeats about every 1.05 seconds (pi * 0.333) and moves
  // between 0 and 4 units before scaling.
  const int bob = ScaledLength(bob_height * std::abs(std::sin(GetAppTime() / seconds_per_radian)));
  const gfx::Scoped colour(font->colour, argb::white);
  font->DrawText(point.x - size / 2, point.y - size + bob, "▼"_sjis);
}

}  // namespace

bool NeedsIndicator() { return !indicator.sprite && !indicator.attempted; }

void CreateIndicator() {
  DestroyIndicator();
  if (WantsSprite()) LoadSprite();
  // Without a sprite the glyph shows at once, and the attempt counts as made.
  indicator.attempted = indicator.glyph_visible = !indicator.sprite;
}

void DestroyIndicator() {
  indicator.sprite.reset();
  indicator.attempted = indicator.unloadable = indicator.glyph_visible = false;
}

void DrawIndicator() {
  if (!WantsSprite()) {
    indicator.sprite.reset();
    // Scripts do not want the sprite now, so `NeedsIndicator` must not ask for one.
    indicator.attempted = true;
  } else if (!indicator.sprite) {
    LoadSprite();
    // A sprite loaded late takes on the visibility last asked for.
    SetIndicatorVisible(indicator.glyph_visible);
  }
  // Comes after the step above, so that a sprite is released even when the mark is switched off.
  if (!EnterCursor.shown) return;
  if (indicator.sprite) return PlaceSprite(IndicatorPoint());
  if (indicator.glyph_visible) DrawGlyph(IndicatorPoint());
}

bool IsIndicatorVisible() { return indicator.sprite ? HasVisibleSprite() : indicator.glyph_visible; }

void SetIndicatorVisible(bool visible) {
  indicator.glyph_visible = visible;
  if (!indicator.sprite) return;
  indicator.sprite->flags &= ~sprite_flag::auto_draw;
  if (visible) indicator.sprite->flags |= sprite_flag::auto_draw;
}

void BeginAutoSkipIndicator() {
  const ModeAnimations& mode = SystemFlags.auto_mode ? auto_animations : skip_animations;
  // Auto mode wins if both modes are on. Leaving a running begin or loop animation alone is what
  // allows a call on every frame.
  if (!HasVisibleSprite() || IsPlaying(mode.begin) || IsPlaying(mode.loop)) return;
  // Remembered because the flags may no longer tell, when the mode ends, which end animation fits.
  indicator.mode = &mode;
  StartTransition(mode.begin, mode.loop);
}

void EndAutoSkipIndicator() {
  if (!HasVisibleSprite() || IsPlaying(indicator.mode->end) || IsPlaying(standard_animation)) return;
  // With no animation set there is nothing to lead out of, so the standard loop starts directly.
  if (indicator.sprite->GetAnimationName().empty()) {
    indicator.sprite->SetAnimation(standard_animation, repeating | sprite_flag::auto_draw);
  } else {
    StartTransition(indicator.mode->end, standard_animation);
  }
}

void ShowReadingMode() {
  UpdateMessageWindowState();
  SystemFlags.auto_mode || SystemFlags.skip_running ? BeginAutoSkipIndicator() : EndAutoSkipIndicator();
}

void StartPageWait() {
  EndTimedWaits();
  SceneWaits.page_waiting = true;
  ShowReadingMode();
  SetIndicatorVisible(true);
}
