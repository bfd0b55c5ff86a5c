#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/text/sjis.h"

namespace velmo {

/// A record of "btVoice": what a character says on one kind of occasion.
struct bt_voice_t {
  static constexpr int kind_shift = 16;

  uint32_t key;
  int32_t kind_value;  ///< In the records of character 0: the kind's order among voices that want to speak at once.
  std::array<std::array<char, 12>, 3> voices;

  uint16_t character() const { return static_cast<uint16_t>(key); }
  int32_t kind() const { return static_cast<int32_t>(key >> kind_shift); }

  /// The file, then its two alternates, which may be empty. A name may fill its whole field.
  std::array<std::string_view, 3> voice_names() const {
    return {sjis::from_field(voices[0]), sjis::from_field(voices[1]), sjis::from_field(voices[2])};
  }
};
static_assert(sizeof(bt_voice_t) == 44);

/// The smallest goes first. 0 for a kind that has no record of character 0.
int32_t voice_order(int32_t kind);

std::span<const bt_voice_t> load_bt_voice();
void unload_bt_voice();

namespace battle::unit {

/// Null when the character has nothing to say. Only the low 16 bits of its id count. The record lasts until a battle
/// ends.
const bt_voice_t* find_voice(int32_t character, int32_t kind);

}  // namespace battle::unit
}  // namespace velmo
