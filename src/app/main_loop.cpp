#include "app/main_loop.h"

#include <string>
#include <utility>

#include "app/startup/crash_markers.h"
#include "app/window/accelerators.h"
#include "base/process/process_stack.h"
#include "base/screen/frame_control.h"
#include "base/screen/window_messages.h"
#include "device/input/input.h"
#include "vlib/log/exception.h"

namespace {

std::optional<platform::QueuedMessage> NextMessage() {
  if (auto waiting = platform::message_queue().take()) return waiting;
  platform::host().pump_events();
  return platform::message_queue().take();
}

bool TakeFrameWanted() { return DIApplication::Instance() && DIApplication::Instance()->TakeFrameWanted(); }

/// What no scene could handle: the frame ends there, and the next one runs as usual.
constexpr velmo::log_site_t frame_failed{"app/main_loop", 1};

/// What the frames since the last whole one failed with. A failure that comes back frame after frame is logged once.
std::string last_failure;

void RunWholeFrame() {
  RunFrameNow(true);
  last_failure.clear();
}

void LogFrameFailure() {
  std::string failure = velmo::caught_failure_text();
  if (failure == last_failure) return;
  velmo::log_error(frame_failed, TopProcessName(), ": ", failure);
  last_failure = std::move(failure);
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
  LogFrameFailure();
  return true;
}
