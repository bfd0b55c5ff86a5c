#include "app/main_loop.h"

#include "app/startup/crash_markers.h"
#include "app/window/accelerators.h"
#include "base/screen/frame_control.h"
#include "base/screen/window_messages.h"
#include "device/input/input.h"

namespace {

std::optional<platform::QueuedMessage> NextMessage() {
  if (auto waiting = platform::message_queue().take()) return waiting;
  platform::host().pump_events();
  return platform::message_queue().take();
}

bool TakeFrameWanted() { return DIApplication::Instance() && DIApplication::Instance()->TakeFrameWanted(); }

}  // namespace

void RunMainLoop() {
  while (RunMainLoopTurn()) {
  }
  SetSafetyQuit(false);
}

bool RunMainLoopTurn() {
  while (const auto next = NextMessage()) {
    if (next->message.id == message_id::quit) return false;
    if (next->target != &MainWindow() || !RunAccelerator(next->message)) next->dispatch();
    if (TakeFrameWanted()) {
      RunFrameNow(true);
      return true;
    }
  }
  if (FrameHold) {
    platform::host().wait_for_events();
  } else {
    RunFrameNow(true);
  }
  return true;
}
