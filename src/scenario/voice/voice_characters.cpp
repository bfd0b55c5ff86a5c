/*
 * Holds the fixed table of speakers and finds the row of a voice by the start of its name. The row
 * index serves as key while the program runs, whereas stored settings go by `registry_name`.
 */
#include "scenario/voice/voice_characters.h"

#include "platform/text/sjis.h"

const std::array<VoiceCharacter, voice_character_count>& VoiceCharacters() {
  // These names make the two `bool` columns of the table readable.
  constexpr bool known = false, hidden = true;
  constexpr bool male = false, female = true;
  // The array size is fixed: too many rows do not compile, but too few would leave blank ones at
  // the end.
  static const std::array<VoiceCharacter, voice_character_count> rows{{
      {1303, known, male, "To", "TOBIN", "To01", " Tobin"},
      {1304, known, male, "Tb", "TOBIN_BATTLE", "To02", " Tobin (in battle)"},
      {1312, hidden, male, "Gl", "GLOOM", "Gl01", " Gloom sprite"},
      {1313, hidden, male, "Wi", "WICK", "", " Master Wick"},
      {1301, known, male, "Me", "MENS", "Me01", " その他（男性）"_sjis},
      {1305, hidden, female, "Mi", "MIRA", "Mi01", " Mira"},
      {1306, hidden, female, "Ko", "KOHAKU", "Ko01", " Kohaku"},
      {1309, hidden, female, "Du", "DUSK", "", " Queen Dusk"},
      {1308, hidden, female, "Fe", "FERN", "", " Fern"},
      {1310, hidden, female, "Ha", "HAZEL", "", " Hazel"},
      {1311, hidden, female, "Ju", "JUNIPER", "", " Juniper"},
      {1314, hidden, female, "Po", "POPPY", "", " Poppy"},
      {1315, hidden, female, "Ro", "ROWAN", "", " Rowan"},
      {1307, hidden, female, "So", "SORREL", "", " Sorrel"},
      {1316, hidden, female, "Ta", "TANSY", "", " Tansy"},
      {1317, hidden, female, "Wr", "WREN", "", " Wren"},
      {1302, known, female, "La", "LADIES", "La01", " その他（女性）"_sjis},
  }};
  return rows;
}

std::optional<size_t> FindVoiceCharacter(std::string_view voice) {
  // The first match wins. As the prefixes all differ and have two letters, at most one fits:
  // "ta03" gives row 14, and "xx01" gives nothing.
  for (size_t row = 0; row < voice_character_count; ++row) {
    if (sjis::starts_with_ignoring_case(voice, VoiceCharacters()[row].prefix)) return row;
  }
  return std::nullopt;
}
