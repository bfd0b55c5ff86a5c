/*
 * Hands a FreshProcess two kinds of entry: a function that calls the modules' own restart
 * functions, and a list of plain globals.
 */
#include "base/support/fresh_state.h"

#include "base/log/log.h"
#include "base/process/process_stack.h"
#include "base/screen/frame_control.h"
#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "base/time/timer.h"
#include "platform/support/fresh_state.h"

void KeepBaseFresh(FreshProcess& fresh) {
  fresh
      .reset([] {
        ReleaseAllProcesses();
        RestoreInitialOptions();
        RestartAppTime();
        RestartLog();
      })
      .keep(FrameHold, SingleStepRequest, SkipDrawRequest, RedoFrameRequest, AppActive, DialogMode, DisguiseActive)
      .keep(FpsVisible, ShuttingDown, FrameStepHook)
      .keep(ScreenWidth, ScreenHeight, ScreenScale, VirtualScreenRect, MessageFontHeight, DesktopSize, Windowed)
      .keep(ScreenModeRetry, ChangeScreenModeHook);
  // Adds the platform's entries to the same object, so a caller needs just the one call.
  KeepPlatformFresh(fresh);
}
