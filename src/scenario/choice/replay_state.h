#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "scenario/choice/progress.h"

// What the script functions need to know of a replay (replay.h).

struct ReplayState {
  bool running = false;  ///< The script is going through pages that nobody sees.
  bool fast_forward = false;
  bool stop_requested = false;  ///< It ends after this step of the script.
  int32_t target_pages = 0;
  size_t next_choice = 0;
  double effect_time = 0;  ///< Seconds by which the pictures must advance after this step.
};

inline ReplayState Replay;

/// A choice has come up. Ends a fast-forward, and answers whether one was running.
bool StopFastForward();

/// Moves on to the next recorded answer. Nothing when they are used up.
std::optional<RecordedChoice> TakeRecordedChoice();
