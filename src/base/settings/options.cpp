/*
 * Moves the option variables to and from the main section of the settings, driven by one table
 * that pairs a stored name with the address of its variable. Loading first resets the variables,
 * then lays the stored values over them, and last corrects those with a limited range. Saving,
 * resetting and forgetting take lists of addresses and look up the names and defaults in the same
 * table. The window colour has its own storage and is only loaded and restored along with the
 * options.
 */
#include "base/settings/options.h"

#include <algorithm>

#include "base/settings/registry.h"
#include "base/settings/window_color.h"
#include "base/system/system_information.h"

namespace {

constexpr uint64_t memory_for_cached_portraits = 1 << 30;

struct Option {
  std::string_view name;
  int32_t* value;
  // Copied from the variable while the table is built, so the table must exist before anything
  // changes the variables. Later resets rely on this copy.
  int32_t initial_value = *value;
};

const Option options[] = {
    {"MsgSkipUnseen", &MsgSkipUnseen},
    {"MsgSkipLowCancel", &MsgSkipLowCancel},
    {"TextSpeed", &TextSpeed},
    {"MsgAutoInterval", &MsgAutoInterval},
    {"MsgAutoUnit", &MsgAutoUnit},
    {"MsgAutoNoVoiceToSkip", &MsgAutoNoVoiceToSkip},
    {"MsgUseRuby", &MsgUseRuby},
    {"MsgAlreadyColor", &MsgAlreadyColor},
    {"MsgBtnAutoHide", &MsgBtnAutoHide},
    {"VoiceSkip", &VoiceSkip},
    {"AdvEffectEnable", &AdvEffectEnable},
    {"AdvCacheStand", &AdvCacheStand},
    {"AdvNude", &AdvNude},
    {"LimitDifferenceCG", &LimitDifferenceCG},
    {"HSceneSkip", &HSceneSkip},
    {"MasterVolume", &MasterVolume},
    {"SoundVolume", &SoundVolume},
    {"MusicVolume", &MusicVolume},
    {"VoiceVolume", &VoiceVolume},
    {"MasterMute", &MasterMute},
    {"SoundMute", &SoundMute},
    {"MusicMute", &MusicMute},
    {"VoiceMute", &VoiceMute},
    {"VoicePower", &VoicePower},
    {"MusicDevice", &MusicDevice},
    {"PauseInactive", &PauseInactive},
    {"DwmComposition", &DwmComposition},
    {"MovieSkip", &MovieSkip},
    {"EvrMode2", &EvrMode2},
    {"WindowDisguiseType", &WindowDisguiseType},
    {"FullScreenDisguiseType", &FullScreenDisguiseType},
    {"CaptureFormat", &CaptureFormat},
    {"MipMap", &MipMap},
    {"ShaderEnable", &ShaderEnable},
    {"ShadowEnable", &ShadowEnable},
    {"GlareEnable", &GlareEnable},
    {"BumpEnable", &BumpEnable},
    {"ReflectLevel", &ReflectLevel},
    {"FieldReduce", &FieldReduce},
    {"CharReduce", &CharReduce},
    {"TextureFilterMin", &TextureFilterMin},
    {"TextureFilterMag", &TextureFilterMag},
    {"BalloonEnable", &BalloonEnable},
    {"BalloonTime", &BalloonTime},
    {"HWCursor", &HWCursor},
    {"CursorAutoMove", &CursorAutoMove},
    {"CursorSpeed", &CursorSpeed},
    {"CursorImage", &CursorImage},
    {"WheelEnable", &WheelEnable},
    {"PadEnable", &PadEnable},
    {"PadState", &PadState},
    {"BattleDifficulty", &BattleDifficulty},
    {"BattleAutoNext", &BattleAutoNext},
    {"BattleGridLine3", &BattleGridLine3},
    {"BattleCameraHReverse", &BattleCameraHReverse},
    {"BattleCameraVReverse", &BattleCameraVReverse},
    {"ConnectNetwork", &ConnectNetwork},
    {"AutoUpdate", &AutoUpdate},
};

// The address must be that of a variable in the table, because the search result is dereferenced
// without a check.
const Option& OptionOf(const int32_t* value) { return *std::ranges::find(options, value, &Option::value); }

int32_t DefaultOf(const int32_t* value) {
  // This default depends on the machine, so the table's initial value of 0 does not serve for it.
  if (value == &AdvCacheStand) return GetTotalPhysicalMemory() >= memory_for_cached_portraits;
  return OptionOf(value).initial_value;
}

void KeepVolumeInRange(int32_t& volume, int32_t default_volume) {
  // A volume out of range goes back to its default and not to the nearest limit: a stored sound
  // volume of 120 becomes 95, not 100.
  if (volume < 0 || volume > full_volume) volume = default_volume;
}

/// A value shorter than a number replaces only its low bytes, and a longer one is ignored.
void ReadOption(std::string_view name, int32_t& value) {
  // One stored byte 0x05 over 1000, which is 0x3E8, gives 0x305, or 773. This is why the variable
  // must hold its default before the read.
  if (const auto stored = ReadRegistryBinary(RegistryHive::Product, main_section, name, sizeof value)) {
    std::ranges::copy(*stored, reinterpret_cast<uint8_t*>(&value));
  }
}

}  // namespace

void LoadOptions() {
  // What is not stored is read as a fresh process has it, not as a game before in the process left it.
  RestoreInitialOptions();
  // Must follow the reset, which sets it to 0, and precede the reads, so that a stored choice
  // still wins.
  AdvCacheStand = DefaultOf(&AdvCacheStand);
  for (const Option& option : options) ReadOption(option.name, *option.value);
  KeepVolumeInRange(SoundVolume, default_sound_volume);
  KeepVolumeInRange(MusicVolume, default_music_volume);
  KeepVolumeInRange(VoiceVolume, full_volume);
  CursorSpeed = std::clamp(CursorSpeed, 1, slowest_cursor_speed);
  LoadWindowColor();
}

void RestoreInitialOptions() {
  for (const Option& option : options) *option.value = option.initial_value;
  WndColorHSV = {};
  WndColor = HsvToArgb(WndColorHSV);
}

void SaveOptions(const OptionList& list) {
  for (const int32_t* value : list) {
    // Comparing with the same default that loading uses keeps an untouched option out of the file
    // on any machine.
    WriteRegistryDwordIfChanged(main_section, OptionOf(value).name, *value, DefaultOf(value));
  }
}

void ResetOptions(const OptionList& list) {
  for (int32_t* value : list) *value = DefaultOf(value);
  ForgetOptions(list);
}

void ForgetOptions(const OptionList& list) {
  for (const int32_t* value : list) DeleteRegistryValue(RegistryHive::Product, main_section, OptionOf(value).name);
}
