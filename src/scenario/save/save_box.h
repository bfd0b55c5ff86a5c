#pragma once

#include "device/screen/dialog_mode.h"
#include "platform/host/host.h"

/// A question or notice about saving or loading. The game stands still behind it.
inline platform::Answer ShowSaveBox(const platform::MessageBox& box) {
  const DialogScope scope;
  return platform::host().ask(box);
}
