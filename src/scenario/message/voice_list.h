#pragma once

#include <vector>

#include "base/object/ref.h"
#include "device/sound/sound.h"

/// The voices that were started since the last `StopAllVoices`.
struct VoiceListState {
  std::vector<Ref<DSSound>> sounds;  ///< In the order of their start.
  bool started = false;              ///< A voice was asked for, whether or not it is heard.
  bool cut = false;                  ///< The next voice to start first stops the others.
};

inline VoiceListState VoiceList;

bool IsVoicePlaying();

/// Clears both flags too.
void StopAllVoices();
