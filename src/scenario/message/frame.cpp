/*
 * Lays out the current slot's window and creates the sprite that frames it. Default points are
 * worked out from the font metrics, the sprite is placed at their anchor, and the sprite's own
 * reference points then replace the other defaults. The lower slot also yields the screen limits
 * and the buttons, so it is loaded ahead of the upper one. A text.y of 0 marks points that are not
 * worked out yet, and releasing the frames brings that state back.
 */
#include "scenario/message/frame.h"

#include <algorithm>
#include <map>
#include <span>
#include <string>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "device/graphics/state/blends.h"
#include "device/movie/movie.h"
#include "scenario/buttons/button_bar.h"
#include "scenario/message/fade.h"
#include "scenario/message/message_window.h"
#include "scenario/message/metrics.h"
#include "scenario/message/slot.h"

namespace {

constexpr std::string_view default_frame = "message";

// The lower window hangs from the bottom of the virtual screen, the upper one from its top. With a
// height of 20 and a pitch of 28, the upper baseline lies 112 + 14 + 60 - 10 = 176 below the top.
int Baseline() {
  if (CurrentSlotIndex() == lower_slot) return VirtualScreenRect.bottom;
  const int height = MessageLineHeight(), pitch = MessageLinePitch();
  return VirtualScreenRect.top + 4 * pitch + pitch / 2 + 3 * height - height / 2;
}

/// Room for a name and three lines, centred on the screen.
WindowPoints DefaultPoints() {
  // For that upper baseline of 176, foot is 162, the name lies at 60 and the text at 78, so that
  // three pitches of text end exactly at foot.
  const int height = MessageLineHeight(), pitch = MessageLinePitch(), baseline = Baseline();
  const int left = (ScreenWidth - default_text_columns * height) / 2;
  const int foot = baseline - pitch / 2;
  return {.anchor = {VirtualScreenRect.left, baseline},
          .indicator = {left + (default_text_columns + 1) * height, math::truncate(foot + 2 * ScreenScale)},
          .name = {left, foot - 4 * pitch + height / 2},
          .text = {left, foot - 3 * pitch}};
}

// Sprites may give fewer than four points; the rest keep their defaults. The indicator and the
// back image are offsets from the anchor, while name and text take only their height from the
// baseline.
WindowPoints WithSpritePoints(WindowPoints points, std::span<const math::Point> given) {
  const auto from = [&](size_t index, math::Point origin) {
    return origin + math::Point{ScaledLength(given[index].x), ScaledLength(given[index].y)};
  };
  const int baseline = points.anchor.y;
  if (given.size() > 0) points.indicator = from(0, points.anchor);
  if (given.size() > 1) points.name = from(1, {0, baseline - MessageLineHeight() / 2});
  if (given.size() > 2) points.text = from(2, {0, baseline});
  if (given.size() > 3) points.back = from(3, points.anchor);
  return points;
}

std::unique_ptr<ISprite> CreateFrame(const WindowSlot& slot) {
  // Only the default name is looked up first, so a missing default file means no frame without an
  // attempt to create one.
  if (slot.frame_name.empty() ? !SpriteFileExists(default_frame) : slot.frame_name.starts_with('*')) return nullptr;
  auto frame = ISprite::Create(slot.frame_name.empty() ? default_frame : slot.frame_name);
  if (!frame) return nullptr;
  frame->SetAnimation("FRAME", sprite_flag::playing | sprite_flag::looping);
  ScaleSpriteToScreen(*frame);
  frame->blendMode = velmo::graphic::blend_index::alpha;
  frame->position = {static_cast<float>(slot.points.anchor.x), static_cast<float>(slot.points.anchor.y), 0};
  return frame;
}

FrameLimits LimitsOf(const WindowPoints& points) {
  // The limit lies as far above the upper of name and text as the screen's bottom lies below it:
  // 560 with a bottom of 720 gives 400.
  return {.button_split = points.text.y + MessageLinePitch(),
          .choice_limit = 2 * std::min(points.name.y, points.text.y) - VirtualScreenRect.bottom};
}

}  // namespace

bool LoadMessageFrame() {
  WindowSlot& slot = CurrentSlot();
  if (slot.frame) return true;
  if (CurrentSlotIndex() == upper_slot) {
    // Inside this scope the lower slot is current, so the call recurses once only. Its result is
    // ignored: the upper window can load even when the lower has no frame.
    const ScopedSlot with_the_buttons(lower_slot);
    LoadMessageFrame();
  }

  const bool fresh = slot.points.text.y == 0;
  // Assigned before the sprite is created, because CreateFrame reads the anchor, and because the
  // slot then has points even if there is no frame.
  if (fresh) slot.points = DefaultPoints();
  slot.frame = CreateFrame(slot);
  if (!slot.frame) return false;
  if (fresh) slot.points = WithSpritePoints(slot.points, slot.frame->GetReferencePoints());

  if (CurrentSlotIndex() == lower_slot) {
    MessageFrameLimits = LimitsOf(slot.points);
    CreateWindowButtons(*slot.frame);
  }
  return true;
}

void ReleaseMessageFrames() {
  for (WindowSlot& slot : WindowSlots()) {
    slot.frame = nullptr;
    slot.back = nullptr;
    slot.points = {};
  }
  DestroyWindowButtons();
}

bool IsMessageWindowReady() {
  const WindowSlot& slot = CurrentSlot();
  return slot.IsShown() && slot.planes && slot.line_counter > 0 && WindowFadeTime <= 0 && !IsMoviePlaying() &&
         !IsBacklogOpen();
}

bool SpriteFileExists(std::string_view name) {
  // Misses are remembered too, so a file that is added later in the run stays unfound.
  static std::map<std::string, bool, std::less<>> known;
  if (const auto found = known.find(name); found != known.end()) return found->second;
  return known[std::string(name)] = FindFile(GetResourcePath(ResourceKey::Sprite, name)).has_value();
}

void ScaleSpriteToScreen(ISprite& sprite) {
  const auto scale = static_cast<float>(ScreenScale);
  sprite.scale = {scale, scale};
  sprite.cameraOffset = scale;
  sprite.filter = ScreenScaleFilter();
}
