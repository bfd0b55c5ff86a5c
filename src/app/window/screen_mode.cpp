/*
 * Switches the window and the graphics device between a framed window, full screen and a
 * desktop-sized picture, and shows the menu bar over full screen on demand. `ChangeScreenMode`
 * drives a switch: it settles the mode, fills `DevicePresentParameters`, has `ApplyWindowMode`
 * shape the window from them, and then resets the device. The parameters must therefore be set
 * before the window is touched.
 */
#include "app/window/screen_mode.h"

#include "app/startup/display_settings.h"
#include "app/window/activation.h"
#include "app/window/main_menu.h"
#include "app/window/placement.h"
#include "base/screen/frame_control.h"
#include "base/screen/window_messages.h"
#include "device/cursor/cursor.h"
#include "device/graphics/application.h"
#include "device/movie/movie.h"
#include "device/screen/dialog_mode.h"

using platform::host;

namespace {

// True between `ShowFullScreenMenu` and `HideFullScreenMenu`, so that the cursor and dialog
// changes are undone exactly once.
bool full_screen_menu_shown = false;

void ShowFullScreenMenu() {
  full_screen_menu_shown = true;
  EnableDialogBox(true);
  ShowHardwareCursor(false);
  host().window().set_menu(&MainMenu());
  RunFrameNow(false);
}

void HideFullScreenMenu() {
  if (!std::exchange(full_screen_menu_shown, false)) return;
  ShowHardwareCursor(true);
  // The picture grows back under the bar; the pointer stays on the place of it where it was.
  const math::Point pointer = host().input().pointer();
  host().window().set_menu(nullptr);
  host().window().warp_pointer(pointer);
  EnableDialogBox(false);
}

/// Answers whether the back buffer's size changes.
bool SetPresentParameters(ScreenMode mode) {
  // `DesktopSized` still counts as windowed for the device, though `ApplyWindowMode` clears
  // `Windowed` for it. Going from 800x600 to a 1920x1080 desktop answers true, and from a window
  // to full screen of the same size answers false.
  const math::Size size = mode == ScreenMode::DesktopSized ? DesktopSize : math::Size{ScreenWidth, ScreenHeight};
  DevicePresentParameters.windowed = mode != ScreenMode::FullScreen;
  return std::exchange(DevicePresentParameters.back_buffer_size, size) != size;
}

}  // namespace

bool IsWindowShowing() { return host().window().is_visible() && !host().window().is_minimized(); }

void ApplyWindowMode(ScreenMode mode) {
  platform::Window& window = host().window();
  Windowed = mode != ScreenMode::DesktopSized && DevicePresentParameters.windowed;
  if (Windowed) {
    window.set_windowed({ScreenWidth, ScreenHeight});
  } else {
    window.set_full_screen(DevicePresentParameters.back_buffer_size);
  }
  window.set_menu(Windowed ? &MainMenu() : nullptr);
  // Measures the frame, so the size and the menu must be final by now, and `Windowed` must be set.
  // Moving before `show` keeps a hidden window from appearing in the wrong place.
  RestoreWindowPosition();
  window.show();
  ProbeDisplayFormats();
}

ScreenModeChange ChangeScreenMode(ScreenMode mode) {
  if (!D3D_Device() || ShuttingDown) return {};
  const bool was_windowed = DevicePresentParameters.windowed;
  // `DesktopSized` is granted only when the device was in real full screen. Asked for from a
  // window, or from `DesktopSized` itself, it becomes `Window`.
  if (mode != ScreenMode::FullScreen && (mode != ScreenMode::DesktopSized || was_windowed)) mode = ScreenMode::Window;
  // Must run while the old mode still holds, since `UpdateFullScreenMenu` returns early once
  // `Windowed` is set and would leave the cursor and dialog mode as the bar had them.
  HideFullScreenMenu();
  if (IsMoviePlaying() && mode != ScreenMode::DesktopSized) {
    StopMovie();
    CycleDialogMode();
  }
  if (D3D_Device()->status() == platform::Result::DeviceLost) return {};

  AcquireInput(false);
  const bool resized = SetPresentParameters(mode);
  ApplyWindowMode(mode);
  if (failed(D3DApp->Reset(DevicePresentParameters))) {
    DevicePresentParameters.windowed = was_windowed;
    // Names the opposite of what just failed: `Window` asks for full screen, and both other modes
    // ask for a window.
    ScreenModeRetry = mode == ScreenMode::Window ? ScreenFallback::ToFullScreen : ScreenFallback::ToWindow;
    return {.succeeded = false, .resized = resized};
  }
  CycleDialogMode();
  host().window().invalidate();
  MainWindow().post({message_id::reacquire_input});
  return {.succeeded = true, .resized = resized};
}

void ToggleScreenMode() { ChangeScreenMode(Windowed ? ScreenMode::FullScreen : ScreenMode::Window); }

void UpdateFullScreenMenu() {
  if (Windowed) return;
  if (!host().window().pointer_at_screen_top()) return HideFullScreenMenu();
  const platform::InputDevices& input = host().input();
  const bool dragging = input.button_down(mouse_button::left) || input.button_down(mouse_button::right);
  // A held button keeps the bar away, so a drag that reaches the top edge does not open it. The
  // menu test stops it from being opened again on each call.
  if (!host().window().menu() && !dragging) ShowFullScreenMenu();
}
