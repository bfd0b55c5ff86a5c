/*
 * Plays short wave files and a disc image through the music functions and compares what is heard
 * with samples computed from the frame number. The tests write their files through `ear`, start a
 * piece, listen with `run` or `level`, and then read the volume or the elapsed time. A piece
 * begins held, so `Start` pairs `MusicPlay` with `MusicPause(false)`. `CdPlayer` is tested as an
 * object that asks a callback for its drives.
 */
#include "device/sound/music/music.h"

#include <gmock/gmock.h>

#include "device/sound/direct_sound.h"
#include "device/sound/music/cd_player.h"
#include "device/support/listener.h"

namespace {

constexpr size_t ring_frames = 0x10000;

/// Every frame tells its place, so a frame that is lost or heard twice shows.
int IntroSample(size_t frame) { return static_cast<int>(frame % 30011) + 1; }
// Loop frames are negative, intro frames positive and neither is ever 0, so the two parts and
// silence cannot be taken for each other. The values start again at 1 with frame 30011, which
// keeps them within 16 bits.
int LoopSample(size_t frame) { return -IntroSample(frame); }

/// The place of the first frame that is not as expected, or -1.
ptrdiff_t FirstWrong(const std::vector<audio::Frame>& heard, const std::function<int(size_t)>& expected) {
  for (size_t i = 0; i < heard.size(); ++i) {
    if (heard[i].left != expected(i)) return static_cast<ptrdiff_t>(i);
  }
  return -1;
}

class Music : public testing::Test {
 protected:
  static void Start(std::string_view file, MusicMode mode = MusicMode::Loop) {
    MusicPlay(0, file, mode);
    MusicPause(false);
  }

  Listener ear;
};

TEST_F(Music, EveryModeIsExactToTheFrame) {
  const struct {
    MusicMode mode;
    size_t intro, loop;
  } cases[] = {{MusicMode::Once, 5000, 0},          {MusicMode::Once, ring_frames, 0},
               {MusicMode::Once, 90001, 0},         {MusicMode::Loop, 5000, 700},
               {MusicMode::Loop, 90001, 0},         {MusicMode::IntroAndLoop, 90001, 70001},
               {MusicMode::IntroAndLoop, 100, 333}, {MusicMode::IntroAndLoop, ring_frames - 10, 50000},
               {MusicMode::IntroAndLoop, 5000, 0}};
  for (const auto& c : cases) {
    ear.write("bgm01a.wav", MakePcm(audio::output_format, c.intro, IntroSample));
    // With `c.loop` at 0 this file has no frames, and the piece must then repeat its intro.
    ear.write("bgm01b.wav", MakePcm(audio::output_format, c.loop, LoopSample));
    Start("bgm01a.wav", c.mode);
    const auto expected = [&](size_t i) {
      if (i < c.intro) return IntroSample(i);
      if (c.mode == MusicMode::Once) return 0;
      return c.mode == MusicMode::IntroAndLoop && c.loop ? LoopSample((i - c.intro) % c.loop)
                                                         : IntroSample(i % c.intro);
    };
    // Five seconds are 220500 frames, so the piece of 90001 and 70001 frames passes both the seam
    // into its loop and the one at frame 160002, where the loop starts again.
    EXPECT_EQ(FirstWrong(ear.run(5), expected), -1) << &c - cases;
    MusicStop();
  }
}

TEST_F(Music, StartsHeldAndGoesOnWhereItWasHeld) {
  ear.write("a.wav", MakePcm(audio::output_format, 100'000, IntroSample));
  MusicPlay(0, "a.wav", MusicMode::Loop);
  EXPECT_EQ(ear.run(0.5).back().left, 0);
  EXPECT_EQ(MusicElapsed(), 0u);
  MusicPause(false);
  ear.run(0.5);
  EXPECT_EQ(MusicElapsed(), 500u);

  MusicPause(true);
  EXPECT_EQ(ear.run(2).back().left, 0);
  Start("A.WAV");
  // The name in capitals still means the held piece, so it goes on at frame 22050, where half a
  // second had brought it, and passes its end at 100000.
  EXPECT_EQ(FirstWrong(ear.run(3), [](size_t i) { return IntroSample((i + 22050) % 100'000); }), -1);
}

TEST_F(Music, AFinishedPieceDoesNotComeBackAfterAPause) {
  ear.write("a.wav", Level(10000, 0.1));
  Start("a.wav", MusicMode::Once);
  ear.run(0.2);
  MusicPause(true);
  MusicPause(false);
  EXPECT_EQ(ear.level(), 0);
}

TEST_F(Music, FadesInStepsOfFiftyMilliseconds) {
  ear.write("a.wav", Level(10000, 0.1));
  Start("a.wav");
  MusicFade(1000, 3000);
  ear.run(0.5);
  EXPECT_EQ(MusicGetVolume(), 6500);
  ear.run(1);
  EXPECT_EQ(MusicGetVolume(), 3000);
  // A fade shorter than one step is complete after that step. The -999 below are hundredths of a
  // decibel: 10000 * 10^(-999 / 2000) is 3166.
  MusicFade(49, 5000);
  ear.run(0.05);
  EXPECT_EQ(ear.level(), 3166);  // Half the volume is -999.

  MusicFade(5000, 1000);
  // Starting a piece during a fade brings the volume to the fade's target at once.
  Start("a.wav");
  EXPECT_EQ(MusicGetVolume(), 1000);
}

TEST_F(Music, TheLimitSilencesItAndKeepsItsVolume) {
  ear.write("a.wav", Level(10000, 0.1));
  Start("a.wav");
  for (const int limit : {0, 10000}) {
    MusicVolumeLimit = limit;
    // Had the first pass stored the limit as the volume, the second would read 0 here and stay
    // silent.
    MusicSetVolume(MusicGetVolume());
    EXPECT_EQ(ear.level(), limit);
  }
}

TEST_F(Music, AnUnusableFileEndsThePieceBefore) {
  ear.write("a.wav", Level(10000, 0.1));
  ear.folder.write("b.wav", "RIFF");
  Start("a.wav");
  Start("b.wav");
  EXPECT_EQ(ear.level(), 0);
  EXPECT_EQ(MusicElapsed(), 0u);
}

TEST_F(Music, EndsWithTheSoundDevice) {
  ear.write("a.wav", Level(10000, 2));
  Start("a.wav");
  DirectSound::Destroy();
  ear.run(0.2);
  EXPECT_EQ(MusicElapsed(), 0u);
  EXPECT_FALSE(CreateMusicWindow(MusicDeviceKind::Stream));
  Start("a.wav");
}

TEST_F(Music, PlaysAndLoopsTheTracksOfADisc) {
  constexpr size_t track_frames = 3 * 44100;
  const auto samples = [](size_t i) { return i < track_frames ? IntroSample(i) : LoopSample(i - track_frames); };
  ear.folder.write("disc.bin", MakePcm(audio::output_format, 2 * track_frames, samples).data);
  ear.folder.write("disc.cue",
                   "FILE \"disc.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 01 00:03:00\n");
  std::vector<std::string> drives;
  // The list is captured by reference, so drives can be added after the player exists.
  CdPlayer player([&] { return drives; });
  const auto start = [&](int track, MusicMode mode) {
    player.PlayHeld(track, "", mode);
    player.Pause(false);
  };

  start(1, MusicMode::Once);
  EXPECT_EQ(ear.level(), 0);

  drives = {"no such drive", ear.folder.program() / "disc.cue"};
  start(1, MusicMode::Once);
  EXPECT_EQ(FirstWrong(ear.run(3.5), [](size_t i) { return i < track_frames ? IntroSample(i) : 0; }), -1);
  start(2, MusicMode::IntroAndLoop);
  EXPECT_EQ(FirstWrong(ear.run(3.5), [](size_t i) { return LoopSample(i % track_frames); }), -1);
  EXPECT_NEAR(player.Elapsed(), 500, 10);

  player.Pause(true);
  EXPECT_EQ(ear.level(), 0);
  player.SetVolume(5000);
  player.Pause(false);
  // Frame 881 holds -882, which half the volume turns into -441. It lies near the start of the
  // track, not just behind the 22050 frames reached before the pause.
  EXPECT_NEAR(ear.level(), LoopSample(881) / 2, 1);

  player.Stop();
  player.Pause(true);
  player.Pause(false);
  EXPECT_EQ(ear.level(), 0);
}

}  // namespace
