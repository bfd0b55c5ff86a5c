#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/data/bytes.h"

// A save holds no running script. It holds a save point and the way from there, which a load replays (replay.h).

/// What the player answered to a choice, and the "Code" that came of it.
struct RecordedChoice {
  int32_t result = 0;
  int32_t code = 0;

  bool operator==(const RecordedChoice&) const = default;
};

struct SavePointProgress {
  int32_t pages = 0;
  std::vector<RecordedChoice> choices;
  bool replay_allowed = false;  ///< False when the save point names a label at which to resume.
};

inline SavePointProgress SinceSavePoint;

/// Appends that to a save's bytes, and answers how many it took.
size_t BuildChoiceRecordBlob(platform::Bytes& blob);

/// Replaces it by what the bytes hold, as far as they reach, and answers the rest of them.
platform::ByteView ReadChoiceRecordBlob(platform::ByteView blob);
