/*
 * Plays a short constant sound through PlaySe and measures the level that a listener hears.
 */
#include "effect/sound/play_se.h"

#include <gtest/gtest.h>

#include "device/sound/cache/playback.h"
#include "device/support/listener.h"
#include "effect/list/effect_list.h"

namespace {

using platform::Result;

class EffectSounds : public testing::Test {
 protected:
  EffectSounds() { ear.write("sound\\hit.wav", Level(10000, 0.01)); }

  // The run of 0.02 s is longer than the sound's 0.01 s.
  int Heard() { return ear.run(0.02).front().left; }

  Listener ear;
};

TEST_F(EffectSounds, ANameRestsForATwentiethOfASecond) {
  EXPECT_EQ(PlaySe("hit"), Result::Ok);
  EXPECT_EQ(PlaySe("hit"), Result::False);
  EXPECT_EQ(PlaySe("HIT"), Result::Ok);
  // "hit" and "HIT" rest separately, so two sounds of 10000 add up.
  EXPECT_EQ(Heard(), 20000);
  UpdateAllEffects(0.04);
  EXPECT_EQ(PlaySe("hit"), Result::False);
  UpdateAllEffects(0.02);
  EXPECT_EQ(PlaySe("hit"), Result::Ok);
  EXPECT_EQ(PlaySe("missing"), Result::Fail);
}

TEST_F(EffectSounds, ThePercentagesScaleTheLevel) {
  const struct {
    int level, effect_volume, percent, heard;
  } cases[] = {
      {8000, 100, 50, 10}, {10000, 50, 160, 1000}, {8000, 100, 500, 10000}, {10000, 0, 100, 0}, {0, 100, 100, 0}};
  for (const auto& c : cases) {
    // Without this the name would still rest from the case before.
    ClearAllEffects();
    // The percentages scale the level, whose steps are hundredths of a decibel: 8000 at 50 % is
    // 4000, 60 dB below 10000, so 10 is heard.
    velmo::sound::set_gains(c.level, 0);
    currentEffectVolume = c.effect_volume;
    PlaySe("hit", c.percent);
    EXPECT_EQ(Heard(), c.heard) << &c - cases;
  }
}

TEST_F(EffectSounds, ADelayedSoundKeepsTheVolumeOfItsCreation) {
  PlaySe("hit", 100, 0.1);
  // Drops the waiting sound and the name's rest.
  ClearAllEffects();
  currentEffectVolume = 80;
  EXPECT_EQ(PlaySe("hit", 100, 0.5), Result::False);
  currentEffectVolume = 100;
  for (const int heard : {0, 1000, 0}) {
    UpdateAllEffects(0.3);
    EXPECT_EQ(Heard(), heard);
  }
}

}  // namespace
