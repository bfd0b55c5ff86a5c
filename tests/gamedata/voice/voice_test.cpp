/*
 * Builds a voice table and short tones, then checks who speaks, which alternate line is drawn and
 * how long a line lasts. A record's key holds the voice number in its high half and the character
 * in its low half, and character 0 carries the voice's order.
 */
#include <gmock/gmock.h>

#include "device/sound/cache/playback.h"
#include "device/support/listener.h"
#include "gamedata/support/tables.h"
#include "gamedata/voice/voice_playback.h"

namespace velmo::sound {
namespace {

struct Voices : testing::Test {
  Voices() {
    bt_voice_t full_name{0x00030001};
    // Twelve characters fill the whole field and leave no room for a terminator, so the reader
    // must stop at the field's end.
    full_name.voices = {{{'T', 'W', 'E', 'L', 'V', 'E', '_', 'B', 'Y', 'T', 'E', 'S'}, {"NONE"}}};
    WriteRecords<bt_voice_t>(ear.folder, "btVoice",
                             {{0x00010000, 5},
                              {0x00020000, 2},
                              {0x00010001, 0, {{{"A"}, {"B"}, {"C"}}}},
                              {0x00020002, 0, {{{"B"}}}},
                              {0x00020003, 0, {{{"A"}}}},
                              {0x00020004, 0, {{{"NONE"}}}},
                              full_name});
    for (const char* name : {"A", "B", "TWELVE_BYTES"})
      ear.write("voice\\" + std::string(name) + ".wav", Tone(440, 0.25));
    ear.write("voice\\C.wav", Tone(440, 0.5));
  }

  Listener ear;
};

TEST_F(Voices, TheFirstInOrderWhoseLinePlaysSpeaks) {
  std::set<int> speakers;
  for (int i = 0; i < 40; ++i) {
    // Rebuilt each time because play_voices empties it. Voice 2 has order 2 and goes before voice
    // 1 with order 5; character 9 has no record and 4 has no line, which leaves 2 and 3.
    std::vector<voice_candidate_t> candidates{{1, 1}, {9, 2}, {4, 2}, {2, 2}, {3, 2}};
    speakers.insert(play_voices(candidates).character);
    ASSERT_TRUE(candidates.empty());
  }
  EXPECT_THAT(speakers, testing::ElementsAre(2, 3));
  EXPECT_EQ(voice_order(3), 0);
  EXPECT_EQ(voice_order(4000), 0);
}

TEST_F(Voices, AlternatesAreDrawnByChance) {
  std::map<std::string, int> plays;
  for (int i = 0; i < 450; ++i) ++plays[play_voice_entry(1, 1).buffer->name];
  // C is drawn two times in three, B in two thirds of the rest and A otherwise: 300, 100 and 50 of
  // 450. The margins are about five standard deviations wide.
  EXPECT_NEAR(plays["C"], 300, 50);
  EXPECT_NEAR(plays["B"], 100, 45);
  EXPECT_NEAR(plays["A"], 50, 35);
}

TEST_F(Voices, NamesEndWithTheirField) { EXPECT_EQ(play_voice_entry(1, 3).buffer->name, "TWELVE_BYTES"); }

TEST_F(Voices, LastAsLongAsTheLongestLineUnlessSilenced) {
  // Character 1 counts with its longest alternate, C at 0.5 seconds, and the pair without a record
  // adds nothing.
  const voice_candidate_t candidates[] = {{2, 2}, {1, 1}, {9, 9}};
  EXPECT_DOUBLE_EQ(voices_length(candidates), 0.5);
  EXPECT_FALSE(play_voice(candidates, 0));
  set_gains(10000, 0);
  EXPECT_EQ(voices_length(candidates), 0);
  EXPECT_FALSE(play_voice(candidates));
}

}  // namespace
}  // namespace velmo::sound
