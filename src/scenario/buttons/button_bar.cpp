/*
 * Owns the life cycle of the button sprites and the slide that hides and shows their bar.
 * AnimateButtonBar moves the shared slide progress, and the next DrawWindowButtons places the
 * sprites by it before drawing. Enabled states are refreshed separately, when they change.
 */
#include "scenario/buttons/button_bar.h"

#include <algorithm>
#include <utility>

#include "base/settings/options.h"
#include "platform/image/argb.h"
#include "scenario/buttons/bar_layout.h"
#include "scenario/buttons/button_set.h"
#include "scenario/message/fade.h"
#include "scenario/message/frame.h"

namespace {

constexpr double slide_seconds = 0.2;
// From fully hidden this is reached after 0.9 * 0.2 = 0.18 seconds of sliding.
constexpr double usable_progress = 0.9;

/// From 0, out of view, to 1, in place.
double slide_progress = 1;

void PlaceButtonBar() {
  const math::Point origin = ButtonBarOrigin() + ButtonBarSlideOffset(slide_progress);
  for (const WindowButton button : all_window_buttons) {
    if (ISprite* sprite = ButtonOf(button).sprite.get()) PlaceButton(*sprite, origin);
  }
}

}  // namespace

void CreateWindowButtons(const ISprite& frame) {
  DestroyWindowButtons();
  for (const WindowButton button : all_window_buttons) {
    std::unique_ptr<ISprite>& sprite = ButtonOf(button).sprite;
    sprite = std::make_unique<ISprite>(frame);
    RefreshButton(button);
    // A button that the file does not have would be a second frame, and take every click on the window.
    if (sprite->GetAnimationName() == frame.GetAnimationName()) sprite.reset();
    // Measured before PlaceButtonBar, whose slide offset is worked out from these rectangles.
    GetButtonRect(button, true);
  }
  PlaceButtonBar();
}

void DestroyWindowButtons() {
  for (const WindowButton button : all_window_buttons) {
    ButtonOf(button).sprite.reset();
    ButtonOf(button).rect.reset();
  }
}

void DrawWindowButtons() {
  PlaceButtonBar();
  for (const WindowButton button : all_window_buttons) {
    ISprite* sprite = ButtonOf(button).sprite.get();
    if (!sprite) continue;
    sprite->colour = argb::with_alpha(argb::white, WindowFadeLevel());
    sprite->Draw();
  }
}

void UpdateMessageWindowState() {
  for (const WindowButton button : all_window_buttons) {
    const bool enabled = IsButtonEnabled(button);
    // The new state is stored before RefreshButton runs, and an unchanged button is left alone.
    if (std::exchange(ButtonOf(button).enabled, enabled) != enabled) RefreshButton(button);
  }
}

void AnimateButtonBar(std::optional<math::Point> pointer, double step) {
  if (!MsgBtnAutoHide) {
    // While the setting is on but the window is not ready, neither branch runs and the slide stays
    // where it was.
    slide_progress = 1;
  } else if (IsMessageWindowReady()) {
    const bool wanted = pointer && GetButtonHotZone().contains(*pointer);
    // A step of 0.05 seconds changes the progress by 0.25; without a pointer the bar slides out.
    slide_progress = std::clamp(slide_progress + (wanted ? step : -step) / slide_seconds, 0.0, 1.0);
  }
}

void ResetButtonBarSlide() { slide_progress = MsgBtnAutoHide ? 0 : 1; }

bool IsButtonBarInPlace() { return slide_progress >= usable_progress; }
