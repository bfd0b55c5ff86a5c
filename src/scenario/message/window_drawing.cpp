/*
 * Draws the message windows of both slots, with the current one on top. `DrawWindow` loads what a
 * slot lacks, brings the fade up to date, and then draws from back to front. A window stays
 * visible while its fade time runs, even when its slot is no longer shown.
 */
#include "scenario/message/window_drawing.h"

#include "base/files/resource_path.h"
#include "device/graphics/state/drawing_states.h"
#include "scenario/buttons/button_bar.h"
#include "scenario/message/fade.h"
#include "scenario/message/frame.h"
#include "scenario/message/message_window.h"
#include "scenario/message/metrics.h"
#include "scenario/message/slot.h"

namespace {

/// A picture that does not load leaves an empty plane, so that it is not tried, and logged, in every frame.
Ref<D3DPlane> LoadBackImage(const WindowSlot& slot) {
  Ref<D3DPlane> back =
      D3D_LoadPlane(GetResourcePath(ResourceKey::Picture, slot.back_name.empty() ? "MsgBack.png" : slot.back_name));
  const bool above_anchor = slot.points.back == WindowPoints::above_anchor;
  const math::Point corner = above_anchor ? slot.points.anchor : slot.points.back;
  const auto scale = static_cast<float>(ScreenScale);

  back->position = {static_cast<float>(corner.x), static_cast<float>(corner.y), 0};
  // Above the anchor, the pivot is the bottom edge of the image: 200 for one that is 200 high.
  back->pivot = {0, above_anchor ? static_cast<float>(back->image_size.height) : 0};
  back->scale = {scale, scale};
  back->filter = ScreenScaleFilter();
  back->flags |= D3DPlane::placement_changed;
  FollowWindowFade(*back, WindowPlane::Back);
  return back;
}

void DrawPlane(const Ref<D3DPlane>& plane) {
  if (plane && plane->Texture()) plane->Draw();
}

void DrawWindow(SlotIndex index, uint8_t level) {
  WindowSlot& slot = WindowSlots()[index];
  // Loading works on the current slot, so this one is made current until the `if` ends. A name
  // that starts with "*" means no back image.
  if (const ScopedSlot current(index); LoadMessageFrame()) {
    if (!slot.back && !slot.back_name.starts_with('*')) slot.back = LoadBackImage(slot);
  }
  // The script may have shown the window since the planes were last updated.
  ApplyMessageWindowFade();
  if (slot.face) slot.face->Update(0);

  DrawPlane(slot.back);
  if (slot.frame) {
    slot.frame->colour = argb::with_alpha(argb::white, level);
    slot.frame->Draw();
    if (index == lower_slot) DrawWindowButtons();
  }
  // Shadow and mask have to come before the words, or they would darken the letters too.
  for (const Ref<D3DPlane>& plane : {slot.face, slot.planes.shadow, slot.planes.mask, slot.planes.word}) {
    DrawPlane(plane);
  }
}

bool IsOtherWindowVisible() {
  return OtherSlot().IsShown() || (OtherSlot().state == SlotState::Remembered && WindowFadeTime > 0);
}

}  // namespace

bool IsMessageWindowVisible() { return CurrentSlot().IsShown() || WindowFadeTime > 0; }

void DrawMessageWindows() {
  const velmo::graphic::flat_state_t flat;
  if (IsOtherWindowVisible()) DrawWindow(OtherSlotIndex(), WindowFadeLevel());
  if (IsMessageWindowVisible()) DrawWindow(CurrentSlotIndex(), WindowFadeLevel());
  // During a mere fade, with neither slot shown, nothing is committed.
  if (CurrentSlot().IsShown() || OtherSlot().IsShown()) GetMessageWindow().CommitToBacklog();
}
