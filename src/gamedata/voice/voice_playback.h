#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "device/sound/cache/sound_cache.h"
#include "gamedata/voice/voice_table.h"

/// Plays the lines of "btVoice". `volume` and `pan` are those of `play_voice_file`.
namespace velmo::sound {

/// A character who would like to say something.
struct voice_candidate_t {
  uint16_t character = 0;
  int32_t kind = 0;
};

struct played_voice_t {
  buffer_ptr buffer;  ///< Null when nothing played.
  uint16_t character = 0;

  explicit operator bool() const { return buffer != nullptr; }
};

/// Plays the record's file or, by chance, one of its alternates.
played_voice_t play_voice_record(const bt_voice_t& record, float volume = 1, float pan = 0);
played_voice_t play_voice_entry(int32_t character, int32_t kind, float volume = 1, float pan = 0);

/// Lets one candidate speak: the first by `voice_order` whose line plays. Chance decides between equals.
played_voice_t play_voice(std::span<const voice_candidate_t> candidates, float volume = 1, float pan = 0);

/// The same, and it empties the list.
played_voice_t play_voices(std::vector<voice_candidate_t>& candidates, float volume = 1, float pan = 0);

/// Seconds of the longest line that might be played.
double voice_length(const bt_voice_t& record);

/// The same over all candidates, and 0 while voices are silenced.
double voices_length(std::span<const voice_candidate_t> candidates);

}  // namespace velmo::sound
