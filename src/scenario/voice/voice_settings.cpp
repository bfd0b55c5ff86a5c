/*
 * Decides how loud a voice is, from the settings of its character, the switch of its group and the
 * general voice level. `ReadVoiceSettings` fills the rows from the registry; `SetVoiceSetting`
 * changes them in memory, and `WriteVoiceSetting` stores them. `GetVoiceVolume` is more than a
 * query, since it may store a newly met character and note its last voice. Those last voices stay
 * in memory until `SaveLastVoices`.
 */
#include "scenario/voice/voice_settings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>

#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "base/settings/volume.h"
#include "scenario/voice/voice_characters.h"

namespace {

struct RowState {
  VoiceSetting setting;
  bool missing = true;  ///< The settings hold no value for it.
};

std::array<RowState, voice_character_count> rows;

/// For the voices of no character, which count as male. It is never stored.
RowState strangers;

/// By row. Loaded when it is first needed.
std::optional<std::map<size_t, std::string>> LastVoices;

std::string LastVoiceValueName(size_t row) { return "S_" + std::string(VoiceCharacters()[row].registry_name); }

std::map<size_t, std::string>& LoadLastVoices() {
  constexpr size_t max_name_bytes = 1024;
  // The outer optional tells "not loaded yet" from "loaded, but no voices known".
  if (LastVoices) return *LastVoices;
  LastVoices.emplace();
  for (size_t row = 0; row < voice_character_count; ++row) {
    const auto bytes =
        ReadRegistryBinary(RegistryHive::Product, voice_section, LastVoiceValueName(row), max_name_bytes);
    if (!bytes) continue;
    // The name ends at the first zero byte, or with the data if there is none.
    const std::string name(bytes->begin(), std::ranges::find(*bytes, platform::Bytes::value_type{}));
    if (!name.empty()) (*LastVoices)[row] = name;
  }
  return *LastVoices;
}

/// The first look at a character stores its value, which is how the voice page learns that it has been met.
const VoiceSetting& Meet(std::optional<size_t> row) {
  RowState& state = row ? rows[*row] : strangers;
  if (!state.missing) return state.setting;
  state = {.setting = {.group_off = !IsVoiceGroupOn(row && VoiceCharacters()[*row].female)}, .missing = false};
  // Strangers have no row and so no registry name to store under.
  if (row) WriteVoiceSetting(*row);
  return state.setting;
}

}  // namespace

std::optional<VoiceSetting> ReadStoredVoiceSetting(size_t row) {
  const auto word =
      ReadRegistryRecord<uint32_t>(RegistryHive::Product, voice_section, VoiceCharacters()[row].registry_name);
  // The bits of the struct are the stored format, so it must stay 32 bits in size, and moving its
  // fields would change the meaning of values already stored.
  return word ? std::optional(std::bit_cast<VoiceSetting>(*word)) : std::nullopt;
}

bool IsVoiceGroupOn(bool female) {
  // A group without a stored value counts as on.
  return ReadRegistryRecord<int32_t>(RegistryHive::Product, voice_section, female ? "female" : "male").value_or(1) != 0;
}

void ReadVoiceSettings() {
  for (size_t row = 0; row < voice_character_count; ++row) {
    const std::optional<VoiceSetting> stored = ReadStoredVoiceSetting(row);
    rows[row] = {.setting = stored.value_or(VoiceSetting()), .missing = !stored};
    // The group switch has a value of its own, which overrides the bit stored with the character.
    rows[row].setting.group_off = !IsVoiceGroupOn(VoiceCharacters()[row].female);
  }
}

// A row out of range throws `std::out_of_range`.
VoiceSetting& VoiceSettingOf(size_t row) { return rows.at(row).setting; }

void WriteVoiceSetting(size_t row) {
  WriteRegistryDword(std::bit_cast<int32_t>(VoiceSettingOf(row)), voice_section, VoiceCharacters()[row].registry_name);
  // Keeps `Meet` from replacing the setting with the default one.
  rows[row].missing = false;
}

void SetVoiceSetting(int32_t control, int32_t volume, bool on) {
  const auto character = std::ranges::find(VoiceCharacters(), control, &VoiceCharacter::control);
  // A control that belongs to no character is ignored.
  if (character == VoiceCharacters().end()) return;
  VoiceSetting& setting = VoiceSettingOf(character - VoiceCharacters().begin());
  setting.volume = static_cast<int16_t>(std::clamp(volume, 0, full_volume));
  setting.off = !on;
  setting.group_off = !IsVoiceGroupOn(character->female);
}

int32_t GetVoiceVolume(std::string_view voice, bool remember) {
  if (voice.empty()) return 0;
  // Such voices play in full, whatever the settings say, and mark no character as met.
  if (voice.starts_with('_')) return full_volume;
  const std::optional<size_t> row = FindVoiceCharacter(voice);
  // Noted before the switches are looked at, so a voice that is turned off is remembered too.
  if (row && remember) LoadLastVoices()[*row] = voice;
  const VoiceSetting& setting = Meet(row);
  const bool heard = GetVoiceLevel() != 0 && !voice.starts_with('*') && !setting.off && !setting.group_off;
  return heard ? setting.volume : 0;
}

bool IsVoiceKnown(std::string_view voice) {
  const std::optional<size_t> row = FindVoiceCharacter(voice);
  // Looks into the registry and does not go through `Meet`, so that asking does not itself make
  // the character known.
  return !row || !VoiceCharacters()[*row].hidden_until_heard || ReadStoredVoiceSetting(*row);
}

std::optional<std::string> GetLastVoice(size_t row) {
  // Loading comes first, which makes the access to `LastVoices` in the next line valid.
  const auto found = LoadLastVoices().find(row);
  return found == LastVoices->end() ? std::nullopt : std::optional(found->second);
}

void SaveLastVoices() {
  if (!LastVoices) return;
  for (const auto& [row, voice] : *LastVoices) {
    WriteRegistryValue(RegistryHive::Product, voice_section, LastVoiceValueName(row), platform::Setting::text(voice));
  }
  // The next look loads the names from the registry again.
  LastVoices.reset();
}
