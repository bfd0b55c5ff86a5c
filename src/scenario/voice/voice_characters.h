#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

/// Someone whose voice the player can turn down or off. The texts are code page 932.
struct VoiceCharacter {
  int32_t control = 0;  ///< Its check box on the voice page of the settings.
  bool hidden_until_heard = false;
  bool female = false;
  std::string_view prefix;         ///< The names of its voice files begin with this, in either case.
  std::string_view registry_name;  ///< Of its value in the section "voice".
  std::string_view sample;         ///< What the voice page plays while it knows no last voice. May be empty.
  std::string_view label;
};

inline constexpr size_t voice_character_count = 17;

/// The men and then the women. The last row of each stands for all minor speakers.
const std::array<VoiceCharacter, voice_character_count>& VoiceCharacters();

std::optional<size_t> FindVoiceCharacter(std::string_view voice);
