/*
 * Turns a character and a kind of occasion into a played sound. Candidates are looked up in the
 * voice table, shuffled, sorted by rank and tried until one plays; within a record, chance picks
 * among its files. `play_voice` and `play_voice_entry` give up before any random draw if nothing
 * would be heard, while `play_voice_record` leaves that check to its caller.
 */
#include "gamedata/voice/voice_playback.h"

#include <algorithm>
#include <utility>

#include "device/sound/cache/playback.h"
#include "vlib/random/shared_random.h"
#include "vlib/random/shuffle.h"

namespace velmo::sound {
namespace {

using battle::unit::find_voice;

bool is_audible(float volume) { return volume > 0 && voice_level() > 0; }

std::vector<const bt_voice_t*> records_of(std::span<const voice_candidate_t> candidates) {
  std::vector<const bt_voice_t*> records;
  for (const auto& [character, kind] : candidates) {
    if (const bt_voice_t* record = find_voice(character, kind)) records.push_back(record);
  }
  return records;
}

buffer_ptr play_one_of(const bt_voice_t& record, float volume, float pan) {
  const auto [file, first_alternate, second_alternate] = record.voice_names();
  const uint32_t choices = second_alternate.empty() ? 2 : 3;
  for (const std::string_view alternate : {second_alternate, first_alternate}) {
    // With three names that all play and even draws, the second alternate is heard 2 times in 3,
    // the first 2 in 9 and the main file 1 in 9. An alternate that does not play passes the turn
    // on.
    if (alternate.empty() || RandMod(choices) == 0) continue;
    if (buffer_ptr played = play_voice_file(alternate, volume, pan)) return played;
  }
  return play_voice_file(file, volume, pan);
}

}  // namespace

played_voice_t play_voice_record(const bt_voice_t& record, float volume, float pan) {
  const buffer_ptr buffer = play_one_of(record, volume, pan);
  return buffer ? played_voice_t{buffer, record.character()} : played_voice_t();
}

played_voice_t play_voice_entry(int32_t character, int32_t kind, float volume, float pan) {
  // The records of character 0 hold the order of the kinds, so it is refused as a speaker.
  if (character == 0 || kind == 0 || !is_audible(volume)) return {};
  const bt_voice_t* record = find_voice(character, kind);
  return record ? play_voice_record(*record, volume, pan) : played_voice_t();
}

played_voice_t play_voice(std::span<const voice_candidate_t> candidates, float volume, float pan) {
  if (candidates.size() == 1) return play_voice_entry(candidates[0].character, candidates[0].kind, volume, pan);
  if (!is_audible(volume)) return {};
  std::vector<const bt_voice_t*> records = records_of(candidates);
  // Shuffling before a stable sort leaves equals in random order: ranks 5, 2, 2 become 2, 2, 5
  // with either 2 in front.
  shuffle(records, shared_random());
  std::ranges::stable_sort(records, {}, [](const bt_voice_t* record) { return voice_order(record->kind()); });
  for (const bt_voice_t* record : records) {
    if (played_voice_t played = play_voice_record(*record, volume, pan)) return played;
  }
  return {};
}

played_voice_t play_voices(std::vector<voice_candidate_t>& candidates, float volume, float pan) {
  // The list is emptied even if nothing plays. The exchanged vector lives until the call returns,
  // so the span stays valid.
  return play_voice(std::exchange(candidates, {}), volume, pan);
}

double voice_length(const bt_voice_t& record) {
  double longest = 0;
  // Which file is heard is decided only on playing, so the longest stands for all three.
  for (const std::string_view name : record.voice_names()) {
    if (const buffer_ptr buffer = get_buffer(name, ResourceKey::Voice)) longest = std::max(longest, buffer->length);
  }
  return longest;
}

double voices_length(std::span<const voice_candidate_t> candidates) {
  if (voice_level() < 1) return 0;
  double longest = 0;
  for (const bt_voice_t* record : records_of(candidates)) longest = std::max(longest, voice_length(*record));
  return longest;
}

}  // namespace velmo::sound
