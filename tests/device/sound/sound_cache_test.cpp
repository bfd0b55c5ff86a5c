/*
 * Checks which sounds the cache keeps, how it treats a missing file, and how gain, volume and pan
 * combine into the level heard.
 */
#include <gtest/gtest.h>

#include "base/settings/options.h"
#include "device/sound/cache/playback.h"
#include "device/sound/direct_sound.h"
#include "device/support/listener.h"

namespace {

using namespace velmo::sound;

TEST(SoundCache, KeepsTheSoundsUsedLastWhateverTheirCase) {
  Listener ear;
  const auto get = [&](int number) {
    // Each use gets a time of its own, so the order of last use is clear.
    ear.clock.advance(0.001);
    return get_buffer(fmt::format("se{}", number), ResourceKey::Sound);
  };
  std::vector<buffer_ptr> first;
  for (int number = 0; number <= 128; ++number) {
    ear.write(fmt::format("sound\\se{}.wav", number), Level(1, 0.001));
    if (number == 128) {
      // Using sound 0 again just before the 129th sound is loaded leaves sound 1 as the one unused
      // for longest, and so the one to go.
      EXPECT_EQ(get_buffer("Se0", ResourceKey::Sound), first[0]);
    }
    first.push_back(get(number));
  }
  EXPECT_EQ(get(0), first[0]);
  EXPECT_EQ(get(2), first[2]);
  EXPECT_NE(get(1), first[1]);
}

TEST(SoundCache, AMissingFileIsNeitherLoggedNorRemembered) {
  Listener ear;
  const std::string log = ear.folder.log();
  EXPECT_FALSE(play("late"));
  EXPECT_EQ(ear.folder.log(), log);
  ear.write("sound\\late.wav", Level(1, 0.25));
  EXPECT_EQ(get_length(play("late")), 0.25);
}

TEST(SoundCache, PlaysAtTheLevelOfItsKind) {
  Listener ear;
  ear.write("sound\\step.wav", Level(10000, 0.1));
  ear.write("voice\\hello.wav", Level(10000, 0.1));
  set_gains(8000, 6000);
  const buffer_ptr step = play("step", 0.5f, -0.5f);
  // A gain of 8000 gives -2000 and half the volume -999 more, so the left side has -2999, or 317.
  // The pan takes another 999 from the right.
  EXPECT_EQ(ear.run(0.2).front(), (audio::Frame{317, 100}));  // -2999 and -3998.
  VoicePower = 1;
  play_voice_file("hello");
  // A gain of 6000 alone would give -4000, or 100; `VoicePower` doubles it.
  EXPECT_EQ(ear.run(0.2).front(), (audio::Frame{200, 200}));

  EXPECT_FALSE(play("step", 0));
  set_gains(0, 0);
  EXPECT_FALSE(play("step") || play_voice_file("hello"));
  EXPECT_EQ(get_length(step), 0);
}

}  // namespace
