#include "app/wiring.h"

#include "app/frame/frame_step.h"
#include "app/hooks.h"
#include "app/window/screen_mode.h"
#include "base/screen/frame_control.h"

namespace {

void WireShell() {
  FrameStepHook = FrameStep;
  ChangeScreenModeHook = ChangeScreenMode;
}

}  // namespace

void WireFloors() { WireShell(); }

void WireDialogs() {}
