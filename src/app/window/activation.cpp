/*
 * Decides whether the game runs, holds or goes on in the background when activation changes, and
 * takes or gives up input to match. AppActive and FrameHold carry the outcome to the rest of the
 * program.
 */
#include "app/window/activation.h"

#include "app/hooks.h"
#include "app/startup/crash_markers.h"
#include "base/screen/frame_control.h"
#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "device/graphics/application.h"
#include "device/input/input.h"
#include "device/sound/music/music.h"
#include "platform/host/host.h"

using platform::host;

namespace {

constexpr int reacquire_timer = 1;
constexpr int reacquire_interval = 10;  // Milliseconds.

/// A full screen gives way to the program that takes over.
void FollowActivationInFullScreen(bool active) {
  platform::Window& window = host().window();
  if (active) {
    if (window.is_minimized()) window.show();
  } else if (DisguiseHooks.KeepsWindowHidden()) {
    window.hide();
  } else if (window.is_visible()) {
    window.minimize();
  }
}

}  // namespace

void OnActivationChanged(bool active) {
  if (!D3D_Device() || ShuttingDown) return;
  if (!Windowed) FollowActivationInFullScreen(active);
  // Running on needs a window that is not minimized and PauseInactive switched off. Full screen
  // always holds when it loses activation.
  const bool runs_in_background = !active && Windowed && !PauseInactive && !host().window().is_minimized();
  AppActive = active || runs_in_background;
  // Stored at each change, so that after a crash the next start can tell whether the game was
  // running inactive.
  SetSafetyPause(runs_in_background);
  if (AppActive) {
    ReleaseFrameHold();
  } else {
    FrameHold = true;
  }
  // Music follows the hold, not the activation, and so plays on in the background. Input follows
  // `active`, so an inactive window takes none.
  MusicPause(FrameHold);
  AcquireInput(active);
}

void AcquireInput(bool acquire) {
  if (DIApplication* input = DIApplication::Instance()) input->SetAcquire(acquire);
  if (acquire) PollInputAsync();
}

void ReacquireInputSoon() {
  // The timer fires every 10 milliseconds and does nothing until AppActive is set; then it takes
  // input once and stops itself.
  static const platform::MessageTarget waiter([](const platform::Message&) {
    if (!AppActive) return 0;
    AcquireInput(true);
    waiter.kill_timer(reacquire_timer);
    return 0;
  });
  if (DIApplication::Instance()) waiter.set_timer(reacquire_timer, reacquire_interval);
}
