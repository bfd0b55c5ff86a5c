/*
 * Changes the shared `Replay`: stopping only leaves a request, and taking an answer advances even
 * past the last.
 */
#include "scenario/choice/replay_state.h"

bool StopFastForward() {
  if (Replay.fast_forward) Replay.stop_requested = true;
  return Replay.fast_forward;
}

std::optional<RecordedChoice> TakeRecordedChoice() {
  const size_t index = Replay.next_choice++;
  if (index >= SinceSavePoint.choices.size()) return std::nullopt;
  return SinceSavePoint.choices[index];
}
