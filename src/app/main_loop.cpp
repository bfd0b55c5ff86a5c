#include "app/main_loop.h"

#include "app/startup/crash_markers.h"
#include "app/window/accelerators.h"
#include "base/process/process_stack.h"
#include "base/screen/frame_control.h"
#include "base/screen/window_messages.h"
#include "device/input/input.h"
#include "vlib/log/recurring_failure.h"

namespace {

std::optional<platform::QueuedMessage> NextMessage() {
  if (auto waiting = platform::message_queue().take()) return waiting;
  platform::host().pump_events();
  return platform::message_queue().take();
}

bool TakeFrameWanted() { return DIApplication::Instance() && DIApplication::Instance()->TakeFrameWanted(); }

/// What no scene could handle: the frame ends there, and the next one runs as usual.
constexpr velmo::log_site_t frame_failed{"app\\main_loop", 1};

/// A failure that comes back frame after frame is logged once, until a frame runs whole.
velmo::recurring_failure_t frame_failures;

void RunWholeFrame() {
  RunFrameNow(true);
  frame_failures.clear();
}

}  // namespace

void RunMainLoop() {
  while (RunMainLoopTurn()) {
  }
  SetSafetyQuit(false);
}

bool RunMainLoopTurn() try {
  while (const auto next = NextMessage()) {
    if (next->message.id == message_id::quit) return false;
    if (next->target != &MainWindow() || !RunAccelerator(next->message)) next->dispatch();
    if (TakeFrameWanted()) {
      RunWholeFrame();
      return true;
    }
  }
  if (FrameHold) {
    platform::host().wait_for_events();
  } else {
    RunWholeFrame();
  }
  return true;
} catch (...) {
  frame_failures.log(frame_failed, TopProcessName());
  return true;
}
