/*
 * Counts nested calls, so that inner dialogs leave the mode, the frame hold and the cursor as they
 * are.
 */
#include "device/screen/dialog_mode.h"

#include "base/screen/frame_control.h"
#include "device/cursor/cursor.h"

void EnableDialogBox(bool on) {
  static int depth = 0;
  depth += on ? 1 : -1;
  if (depth != (on ? 1 : 0)) return;
  DialogMode = on;
  if (on) {
    FrameHold = true;
  } else {
    ReleaseFrameHold();
  }
  SetCursorState(cursor_state::refresh);
}
