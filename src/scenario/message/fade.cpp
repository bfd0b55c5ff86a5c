/*
 * Fades the message windows by recolouring and shifting their planes. Showing or hiding first sets
 * the slot states and then the one shared fade time; the planes' callbacks work out their look
 * from both, so the states must be right before a fade starts.
 */
#include "scenario/message/fade.h"

#include <algorithm>

#include "base/settings/options.h"
#include "base/settings/window_color.h"
#include "platform/math/convert.h"
#include "scenario/message/slot.h"

namespace {

constexpr int full_level = 255;

/// Pixels by which the text and its shadow drift apart as they fade.
constexpr float drift = 4;

void MessageWindowFadeCallback(D3DPlane& plane, WindowPlane type) {
  const uint8_t level = WindowFadeLevel();
  plane.flags |= D3DPlane::colour_changed;
  if (type == WindowPlane::Back) {
    // The back keeps its own colour and loses alpha: alpha 128 at level 127 becomes 63. The other
    // planes keep full alpha and darken instead.
    plane.colour = argb::with_alpha(WndColor, argb::alpha(WndColor) * level / full_level);
    return;
  }
  // Halfway through a fade the shadow stands at -2 and the text at 2; fully shown, both are at 0.
  const float offset = static_cast<float>(WindowFadeFraction()) * (type == WindowPlane::Shadow ? -drift : drift);
  plane.pivot = {offset, offset};
  plane.colour = argb::pack(full_level, level, level, level);
  plane.flags |= D3DPlane::placement_changed;
}

void StartFade(bool immediate) {
  WindowFadeTime = !immediate && AdvEffectEnable ? static_cast<float>(window_fade_seconds) : 0;
  // Brings the planes up to date at once instead of at their next update.
  if (immediate) ApplyMessageWindowFade();
}

}  // namespace

// 0 is fully visible and 1 is gone. The time left counts down in both directions, so it is turned
// round while the current slot is hidden.
double WindowFadeFraction() {
  const double left = std::clamp(WindowFadeTime / window_fade_seconds, 0.0, 1.0);
  return CurrentSlot().IsShown() ? left : 1 - left;
}

uint8_t WindowFadeLevel() { return full_level - math::saturate<uint8_t>(WindowFadeFraction() * full_level); }

void ShowMessageWindow(bool immediate) {
  for (WindowSlot& slot : WindowSlots()) {
    if (slot.state == SlotState::Remembered)
      slot.state = SystemFlags.two_windows ? SlotState::Shown : SlotState::Closed;
  }
  CurrentSlot().state = SlotState::Shown;
  StartFade(immediate);
}

void HideMessageWindows(bool immediate) {
  // Read before the loop, which changes the state it depends on.
  const bool was_shown = CurrentSlot().IsShown();
  for (WindowSlot& slot : WindowSlots()) {
    // With two windows, shown slots are remembered for the next ShowMessageWindow. A second hide
    // finds the current slot no longer shown and leaves the remembered ones alone; with one window
    // all are closed.
    if (SystemFlags.two_windows && slot.IsShown()) {
      slot.state = SlotState::Remembered;
    } else if (!SystemFlags.two_windows || was_shown) {
      slot.state = SlotState::Closed;
    }
  }
  StartFade(immediate);
}

void UpdateMessageWindowFade() {
  for (const WindowSlot& slot : WindowSlots()) {
    if (slot.back) MessageWindowFadeCallback(*slot.back, WindowPlane::Back);
  }
}

void ApplyMessageWindowFade() {
  for (const WindowSlot& slot : WindowSlots()) {
    for (const Ref<D3DPlane>& plane : {slot.planes.shadow, slot.planes.mask, slot.planes.word, slot.back}) {
      if (plane) plane->Update(0);
    }
  }
}

void FollowWindowFade(D3DPlane& plane, WindowPlane type) {
  // Applied once now, so the plane looks right even before its first update.
  MessageWindowFadeCallback(plane, type);
  plane.update_callback = [type](D3DPlane& faded, double /*step*/) {
    MessageWindowFadeCallback(faded, type);
    return true;
  };
}
