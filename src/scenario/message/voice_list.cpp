/*
 * Tells whether a listed voice is playing, and resets the list.
 */
#include "scenario/message/voice_list.h"

#include <algorithm>

bool IsVoicePlaying() {
  return std::ranges::any_of(VoiceList.sounds, [](const Ref<DSSound>& voice) { return voice->IsPlaying(); });
}

void StopAllVoices() { VoiceList = {}; }
