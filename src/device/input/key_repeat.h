#pragma once

#include <algorithm>

#include "device/input/input.h"

/// Auto-repeat for a code that its owner derives from several keys, buttons and controls.
struct KeyRepeat {
  bool first_press = false;
  double timer = 0;  ///< Seconds until it fires again.
  int last_code = 0;
};

/// Takes this frame's code, or 0 for none, and answers it when it fires: at once, after the repeat delay, and then at
/// every repeat interval.
inline int UpdateKeyRepeat(KeyRepeat& repeat, double step, int code) {
  if (code != repeat.last_code) repeat = {.first_press = true, .last_code = code};
  repeat.timer = std::max(repeat.timer - step, 0.0);

  const DIApplication* input = DIApplication::Instance();
  const bool fires = repeat.timer == 0 && code != 0;
  if (fires && input) repeat.timer = repeat.first_press ? input->clock.delay : input->clock.interval;
  repeat.first_press = repeat.timer == 0;
  return fires ? code : 0;
}
