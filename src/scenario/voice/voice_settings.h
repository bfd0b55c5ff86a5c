#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the player has set for each row of `VoiceCharacters`, in the settings' section "voice".

inline constexpr std::string_view voice_section = "voice";

/// A row's value as it is stored. Bits without a meaning are kept.
struct VoiceSetting {
  int16_t volume = 100;  ///< In percent.
  uint16_t off : 1 = 0;
  uint16_t group_off : 1 = 0;
  uint16_t unused : 14 = 0;
};
static_assert(sizeof(VoiceSetting) == 4);

void ReadVoiceSettings();

/// Nothing until the character has been met, or the player has changed its row.
std::optional<VoiceSetting> ReadStoredVoiceSetting(size_t row);

/// The values "female" and "male".
bool IsVoiceGroupOn(bool female);

/// The copy in memory, which decides how voices play. `WriteVoiceSetting` stores it.
VoiceSetting& VoiceSettingOf(size_t row);
void WriteVoiceSetting(size_t row);

/// Changes the copy of the row that has this control.
void SetVoiceSetting(int32_t control, int32_t volume, bool on);

/// The percentage at which a voice file plays; 0 for not at all. Its character counts as met from then on.
/// A name that begins with "_" always gives 100, and one that begins with "*" gives 0.
int32_t GetVoiceVolume(std::string_view voice, bool remember);

/// Whether the player has met its character, or may know of them anyway.
bool IsVoiceKnown(std::string_view voice);

/// The voice of that character that was last remembered, in this run or an earlier one.
std::optional<std::string> GetLastVoice(size_t row);

/// At exit.
void SaveLastVoices();
