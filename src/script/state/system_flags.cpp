/*
 * Resets the script switches, drops pending frame requests and ends a strict wait.
 */
#include "script/state/system_flags.h"

#include "base/screen/frame_control.h"

void ResetSystemFlags() {
  SystemFlags = {};
  SkipDrawRequest = RedoFrameRequest = false;
  CutStrictWaitShort();
}
