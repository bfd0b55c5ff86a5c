/*
 * Takes one frame from the clock to the screen. The measured time becomes the game's step, which
 * is 0 while the game stands still, and this step moves input, global objects and processes before
 * anything is drawn. A movie takes a shorter path, and a frame ends early without a usable device
 * or a showing window, or when a draw is to be skipped.
 */
#include "app/frame/frame_step.h"

#include <algorithm>
#include <limits>

#include "app/frame/frame_rate.h"
#include "app/hooks.h"
#include "app/window/screen_mode.h"
#include "base/log/log.h"
#include "base/process/process_stack.h"
#include "base/screen/frame_control.h"
#include "base/screen/window_messages.h"
#include "base/time/timer.h"
#include "device/cursor/cursor.h"
#include "device/cursor/cursor_glide.h"
#include "device/graphics/application.h"
#include "device/graphics/resources/plane.h"
#include "device/input/input.h"
#include "device/movie/movie.h"
#include "device/screen/dialog_mode.h"
#include "device/sprite/sprite.h"
#include "menu/balloon/balloon.h"
#include "menu/menu2/widget/widgets.h"
#include "menu/window/window_drawing.h"
#include "menu/window/window_input.h"
#include "platform/host/clock.h"
#include "scenario/save/snapshot.h"
#include "script/stack/scripts.h"

using platform::Result;

namespace {

constexpr double shortest_step = 1.0 / 990;
constexpr double longest_step = 1.0 / 15;
constexpr double single_step = 1.0 / 30;
constexpr double short_frame_sleep = 0.001;

/// The time since the last frame, within its limits; 0 while the clock is held.
double MeasureStep(double now) {
  static double last_frame_time = 0;
  // While the clock is held, the last frame counts as now, so a pause does not come back as one
  // long step.
  if (last_frame_time == 0 || !AppActive || FrameHold) last_frame_time = now;
  const double step = now - std::exchange(last_frame_time, now);
  // This also covers a step of 0, so a held game does not spin.
  if (step < shortest_step) platform::host_clock().sleep(short_frame_sleep);
  // Half a second is cut to 1/15 and 0.0005 s raised to 1/990, but 0 stays 0 and is not raised.
  return step > 0 ? std::clamp(step, shortest_step, longest_step) : 0;
}

/// A step of 0 means a frame that only repaints, so one that advances never gets it.
double GameStep(double measured, bool advance) {
  // A single step wins over a hold and over a missing `advance`, and leaves the game held after
  // it.
  if (SingleStepRequest) {
    FrameHold = true;
    return single_step;
  }
  if (!advance || DialogMode || FrameHold) return 0;
  // The measured time can be 0, as in the first frame. The smallest positive number keeps the step
  // from reading as a mere repaint.
  return std::max(measured, std::numeric_limits<double>::min());
}

/// Answers whether one of the pad's buttons went down.
bool StepInput(double step, bool poll, std::initializer_list<int> buttons) {
  DIApplication* input = DIApplication::Instance();
  if (!input) return false;
  // The input's clock moves even when the pad is not polled.
  input->clock.now += step;
  if (!poll) return false;
  input->Poll();
  return std::ranges::any_of(buttons, [&](int button) { return input->pad_buttons.Pressed(button); });
}

/// The movie presents its own pictures. The pad's face buttons stand for the Enter key.
void StepMovie(double step, bool advance) {
  using namespace pad_button;
  if (PadOpen && IsWindowShowing() && StepInput(step, advance, {a, b, x, y})) {
    MainWindow().post({message_id::key_down, virtual_key::enter});
  }
  CycleDialogMode();
}

/// Brings the device back after a loss or a failed change of mode. False while it is too early for that.
bool RecoverDevice() {
  const Result status = D3D_Device()->status();
  if (status == Result::DeviceLost) return false;
  const ScreenFallback fallback = ScreenModeRetry;
  if (succeeded(status) && fallback == ScreenFallback::None) return true;

  // With no fallback pending the device itself failed, so the present mode is set again; otherwise
  // the fallback names the mode.
  const bool full_screen = fallback == ScreenFallback::None ? !Windowed : fallback == ScreenFallback::ToFullScreen;
  ChangeScreenMode(full_screen ? ScreenMode::FullScreen : ScreenMode::Window);
  SetCursorState(cursor_state::refresh);
  if (fallback != ScreenFallback::None) {
    // Cleared so that the next frame does not change the mode again.
    ScreenModeRetry = ScreenFallback::None;
    MainWindow().post({message_id::screen_mode_failed, 0, full_screen});
  }
  return true;
}

void AdvanceGlobalObjects(double step) {
  ISprite::UpdateAll(step);
  D3DPlane::UpdateAll(step);
  UpdateMenuWindows(step);
  menu2::GetWidgets().Advance(step);
  CBalloon::ClearDrawnMarks();
}

void DrawScene() {
  if (GetScriptDepth() > 0) {
    DrawTopProcess();
  } else {
    // Without a script nothing else would cover the last picture.
    D3D_Device()->clear({.color = argb::black});
  }
}

void SetOverlayStates() {
  // The scene can leave other states behind. Overlays are flat and go by drawing order, so depth
  // and fog must be off.
  gfx::State& state = D3D_State();
  state.samplers[0].min_filter = state.samplers[0].mag_filter = gfx::Filter::Point;
  state.depth.write = state.depth.test = state.fog.enabled = false;
  state.blend = {.enabled = true, .color = gfx::alpha_blending};
}

void DrawOverlays() {
  SetOverlayStates();
  // The order decides what covers what: planes lie lowest and balloons on top.
  D3DPlane::DrawOverlays();
  ISprite::DrawAll();
  DrawMenuWindows();
  menu2::GetWidgets().DrawAll();
  menu2::GetWidgets().NextDrawFrame();
  CBalloon::DrawAll();
  FlushSaveThumbnails();
}

void StepCursor(double step) {
  UpdateCursor(step);
  GlideCursor(step);
  DrawCursor();
}

void Present() {
  if (DisguiseActive && !DisguiseHooks.Present()) return;
  const Result result = D3DApp->Present();
  // An internal error resets the device at once. Other failures are only logged, and a device that
  // stays unusable is dealt with by RecoverDevice in the next frame.
  if (result == Result::DriverInternalError) {
    D3DApp->Reset();
  } else if (failed(result)) {
    LogPrintf("D3D_Present %s", result_name(result));
  }
}

}  // namespace

void FrameStep(bool advance) {
  // Copied first, since the updates may change which process is on top, and UpdateProcesses is
  // given the one that the frame began with.
  const std::string top_name = TopProcessName();
  // Set anew in each frame and before MeasureStep, which reads it, so that the clock stands still
  // under a disguise.
  if (DisguiseActive) FrameHold = true;
  const double now = GetAppTime();
  // Measured before the early returns, so that the time of frames cut short does not pile up.
  const double measured = MeasureStep(now);
  if (IsMoviePlaying()) return StepMovie(measured, advance);
  if (!D3D_Device() || !IsWindowShowing()) return;

  const double step = GameStep(measured, advance);
  if (!RecoverDevice()) return;
  if (StepInput(step, advance, {pad_button::left_thumb, pad_button::right_thumb})) PostCommand(command_id::system_menu);
  AdvanceGlobalObjects(step);
  UpdateProcesses(step, top_name);
  // The request holds for one frame, whose updates have run but which is neither drawn nor
  // counted.
  if (std::exchange(SkipDrawRequest, false)) return;

  DrawScene();
  DrawOverlays();
  // Cleared only after drawing, so a frame that ended earlier leaves the request pending.
  SingleStepRequest = false;
  if (FpsVisible) DrawFrameRate();
  CountFrame(now);
  // Drawn after the overlays and the rate, so the cursor lies over them.
  StepCursor(step);
  Present();
}
