/*
 * Plays music, effects and a movie in the running game and measures the recorded output. The files
 * are pure tones of different pitch, so each source can be picked out of the mix and its amplitude
 * compared with the volume set for it. Recording begins in the fixture's constructor, and each
 * measurement takes just the stretch heard during its own piece of play.
 */
#include <cmath>
#include <numbers>

#include "app/support/shell_test.h"
#include "base/screen/screen.h"
#include "base/screen/window_messages.h"
#include "base/settings/volume.h"
#include "device/movie/movie.h"
#include "device/sound/cache/playback.h"
#include "device/sound/music/music.h"
#include "device/support/pictures.h"
#include "device/support/test_movie.h"
#include "effect/sound/play_se.h"
#include "platform/image/argb.h"
#include "platform/support/sounds.h"

namespace {

using audio::Frame;
using testing::HasSubstr;

/// What the default settings leave of a tone of 10000: music at 35 % is -1513, and effects at 95 % are -73.
constexpr double music_amplitude = 1752;
// The volumes are in hundredths of a decibel: 10000 times 10 to the power of -73/2000 is 9194.
constexpr double effect_amplitude = 9194;

constexpr double intro_hertz = 220, loop_hertz = 330, effect_hertz = 1500;
// 1.6 seconds at 220 Hz are 352 whole cycles, and the loop's 0.3 seconds at 330 Hz are 99. Both
// files thus end where a sine begins, and the expected curve has no jump at a seam; other lengths
// would break the comparison.
constexpr double intro_seconds = 1.6;

class SoundInGame : public ShellTest {
 protected:
  SoundInGame() {
    folder.write("music\\bgm01a.wav", WaveFile(Tone(intro_hertz, intro_seconds)));
    folder.write("music\\bgm01b.wav", WaveFile(Tone(loop_hertz, 0.3)));
    folder.write("sound\\step.ogg",
                 formats::ogg_vorbis_file(Tone(effect_hertz, 0.3, 10000, audio::PcmFormat::of(1, 22050))));
    folder.write("movie\\op.avi", formats::avi_file(TestMovie()));
    host.audio_output().record();
  }

  std::vector<Frame> Hear(std::string_view script) {
    const std::vector<Frame>& frames = host.audio_output().frames();
    // Kept as a count and not as an iterator, since the recording grows during Play and may move
    // in memory.
    const auto before = std::ssize(frames);
    Play(script);
    return {frames.begin() + before, frames.end()};
  }

  static void StartMusic() {
    MusicPlay(0, GetResourcePath(ResourceKey::Music, 1), MusicMode::IntroAndLoop);
    MusicPause(false);
  }
};

double WorstDeviationFromTheMusic(const std::vector<Frame>& heard) {
  double worst = 0;
  for (size_t i = 0; i < heard.size(); ++i) {
    const double time = static_cast<double>(i) / audio::output_rate;
    // The loop's phase counts from the end of the intro: at 2 seconds it is 330 times 0.4, or 132
    // cycles.
    const double cycles = time < intro_seconds ? intro_hertz * time : loop_hertz * (time - intro_seconds);
    worst = std::max(worst, std::abs(heard[i].left - music_amplitude * std::sin(2 * std::numbers::pi * cycles)));
  }
  return worst;
}

TEST_F(SoundInGame, EffectsOverLoopingMusicThatFadesIntoAMovie) {
  const Probe& scene = StartProbe();
  StartMusic();
  // Checks each sample, across the change from intro to loop, so a gap or click at the seam would
  // exceed the limit.
  EXPECT_LT(WorstDeviationFromTheMusic(Hear("wait 200")), 1.5);

  for (const auto& [pan, near, far] :
       {std::tuple(-0.5f, &Frame::left, &Frame::right), {0.5f, &Frame::right, &Frame::left}}) {
    velmo::sound::play("step", 1, pan);
    const std::vector<Frame> heard = Hear("wait 18");
    const double near_amplitude = ToneAmplitude(heard, effect_hertz, near);
    EXPECT_NEAR(near_amplitude, effect_amplitude, 400);
    // The ratio of the two sides can be held much tighter than the amplitude itself, as both carry
    // the same decoded tone.
    EXPECT_NEAR(ToneAmplitude(heard, effect_hertz, far) / near_amplitude, 0.3166, 0.001);  // -999
    EXPECT_NEAR(ToneAmplitude(heard, loop_hertz, far), music_amplitude, 2);
  }

  MusicFade(1000, 1000);
  Play("wait 62");
  EXPECT_NEAR(ToneAmplitude(Hear("wait 12"), loop_hertz), 219, 1);  // -3320
  MusicStop();

  ASSERT_TRUE(succeeded(PlayMovie(GetResourcePath(ResourceKey::Movie, "op"))));
  // Must be set before Play. The movie's event stops it, and the checks after the loop rely on
  // that.
  CurrentMovie()->on_event = [](MovieEvent) { return StopMovie(), false; };
  CurrentMovie()->Play();
  SetMovieVolume(GetMusicMillibels());
  const size_t steps_before = scene.steps.size();
  for (size_t i = 0; i < test_movie_tones.size(); ++i) {
    // Each tone takes 24 frames, 22 measured here and 2 passed over at the end of the round, which
    // keeps the measurement off the change of tone.
    EXPECT_NEAR(ToneAmplitude(Hear("wait 22"), test_movie_tones[i]), music_amplitude / std::numbers::sqrt2, 10);
    SaveShot(game.picture(), fmt::format("movie-{}", i + 1));
    // The movie is 768 wide on a screen of 1024, so 128 black columns remain on each side.
    EXPECT_TRUE(RegionIs(game.picture(), {128, 0, 896, 150}, test_movie_colours[i], 8));
    EXPECT_TRUE(RegionIs(game.picture(), {0, 0, 128, 576}, argb::black));
    // The scene stands still while the movie plays.
    EXPECT_EQ(scene.steps.size(), steps_before);
    Play("wait 2");
  }
  Play("wait 3");
  EXPECT_EQ(CurrentMovie(), nullptr);
  EXPECT_GT(scene.steps.size(), steps_before);
}

TEST_F(SoundInGame, AMovieThatDoesNotOpenGivesTheFullScreenBack) {
  Store("Fullscreen", 1);
  StartProbe();
  const math::Size size = game.picture().size();
  // If both sizes were equal, a screen left at the desktop's size would go unnoticed.
  ASSERT_NE(size, DesktopSize);

  EXPECT_TRUE(failed(PlayMovie(GetResourcePath(ResourceKey::Movie, "missing"))));
  Play("wait 3");
  EXPECT_EQ(game.picture().size(), size);
}

TEST_F(SoundInGame, QuittingDuringAFullScreenMovieLeavesTheWindowClosed) {
  Store("Fullscreen", 1);
  StartProbe();
  ASSERT_TRUE(succeeded(PlayMovie(GetResourcePath(ResourceKey::Movie, "op"))));
  CurrentMovie()->Play();

  // Ends the game while the movie still has the screen; giving the screen back must not show the
  // window again.
  game.finish();
  EXPECT_FALSE(window.is_visible());
}

TEST_F(SoundInGame, TheMusicWaitsWhileTheWindowIsAway) {
  StartProbe();
  StartMusic();
  window.minimize();
  Play("wait 5");
  EXPECT_THAT(Hear("wait 120"), testing::Each(Frame{}));
  window.show();
  Play("wait 5");
  // Still the tone of the intro: the music stood still while the window was away and did not run
  // on silently into the loop.
  EXPECT_NEAR(ToneAmplitude(Hear("wait 12"), intro_hertz), music_amplitude, 2);
}

TEST_F(SoundInGame, DamagedFilesGiveALogLineAndSilence) {
  // Even the .wav is reported as lacking Vorbis data, because its content begins with OggS and the
  // ending of its name does not decide.
  for (const char* file : {"music\\bgm01a.wav", "sound\\step.ogg", "movie\\op.avi"})
    folder.write(file, "OggS, and no more");
  StartProbe();
  StartMusic();
  EXPECT_TRUE(failed(PlaySe("step")));
  EXPECT_TRUE(failed(PlayMovie(GetResourcePath(ResourceKey::Movie, "op"))));
  EXPECT_THAT(Hear("wait 20"), testing::Each(Frame{}));
  for (const char* line : {"bgm01a.wav): Bitstream does not contain any Vorbis data.",
                           "DirectSound::CreateWaveBuffer: E_FAIL", "DSMovie9::OpenVMR9: VFW_E_UNSUPPORTED_STREAM"}) {
    EXPECT_THAT(game.log(), HasSubstr(line));
  }
}

}  // namespace
