/*
 * Plays a short generated movie on a headless screen and a captured sound output, and checks
 * picture, sound, events and screen modes against a scripted clock. Time passes while the listener
 * runs, and the window procedure hands movie events to the current player. The movie has three
 * scenes of 0.4 s, each with its own colour and tone, which the timings in the tests rely on.
 */
#include "device/movie/movie.h"

#include <gmock/gmock.h>

#include "base/screen/window_messages.h"
#include "base/settings/options.h"
#include "device/sound/direct_sound.h"
#include "device/support/graphics_test.h"
#include "device/support/listener.h"
#include "device/support/test_movie.h"
#include "platform/gfx/scoped.h"

namespace {

using platform::Result;

class Movie : public testing::Test {
 protected:
  Movie() {
    ear.folder.write("op.avi", file);
    MainWindow().set_procedure([](const platform::Message& message) {
      // An event can still arrive when there is no player left, so this is checked before
      // CurrentMovie() is used.
      if (message.id == message_id::movie_event && IsMoviePlaying()) CurrentMovie()->OnGraphEvent();
      return 0;
    });
  }

  static void Start(std::string_view name = "op.avi") {
    // ASSERT_EQ leaves only this helper: a movie that doesn't open isn't played, but the calling
    // test goes on.
    ASSERT_EQ(PlayMovie(name), Result::Ok);
    CurrentMovie()->Play();
  }

  const platform::Bytes file = formats::avi_file(TestMovie());
  Listener ear;
};

TEST_F(Movie, ShowsEachSceneWithItsSoundBetweenBlackBars) {
  HeadlessGraphics graphics({320, 180});
  // Starting from white proves that the movie itself paints the bars black.
  ClearScreen(argb::white);
  Start();
  SetMovieVolume(-2000);
  ear.run(0.03);
  // Each round takes 0.35 + 0.05 s, one scene, and starts 0.03 s into it, so the tone is measured
  // without crossing into the next. The volume of -2000 is -20 dB, a tenth of the full 7071. The
  // movie is 4:3: 180 rows give 240 columns and bars of 40.
  for (size_t scene = 0; scene < 3; ++scene) {
    EXPECT_TRUE(RegionIs(graphics.display().presented(), {40, 0, 280, 40}, test_movie_colours[scene], 8));
    EXPECT_NEAR(ToneAmplitude(ear.run(0.35), test_movie_tones[scene]), 707, 10);
    const platform::Image screen = graphics.display().presented();
    EXPECT_TRUE(RegionIs(screen, {40, 140, 280, 180}, test_movie_colours[scene], 8));
    EXPECT_EQ(DrawnBounds(screen), (math::Rect{40, 0, 280, 180}));
    ear.run(0.05);
  }
  EXPECT_FALSE(IsMoviePlaying());
  // The last scene stays for a repaint.
  ClearScreen(argb::white);
  CurrentMovie()->Repaint();
  EXPECT_TRUE(RegionIs(graphics.display().presented(), {40, 0, 280, 40}, test_movie_colours[2], 8));
  EXPECT_THAT(ear.folder.log(), testing::Not(testing::HasSubstr("DSMovie9::Repaint")));
}

TEST_F(Movie, FillsTheClientAreaWhateverTheBackBuffer) {
  HeadlessGraphics graphics({320, 180});
  // Fitted to the back buffer of 320 by 180, the picture would have bars at the sides.
  graphics.display().resize({320, 240});  // as tall for its width as the movie
  Start();
  ear.run(0.03);
  const platform::Image screen = graphics.display().presented();
  EXPECT_EQ(screen.size(), (math::Size{320, 240}));
  EXPECT_EQ(DrawnBounds(screen), (math::Rect{0, 0, 320, 240}));
  EXPECT_TRUE(RegionIs(screen, {8, 8, 312, 40}, test_movie_colours[0], 8));
}

TEST_F(Movie, TheEndCallbackMayDestroyThePlayerAlsoWithoutASoundDevice) {
  DirectSound::Destroy();
  Start();
  std::vector<MovieEvent> events;
  CurrentMovie()->on_event = [&events](MovieEvent event) {
    // Stopping destroys the player whose callback is running, and the next line still uses the
    // capture. The function must outlive that call, and no second event may follow.
    StopMovie();
    events.push_back(event);
    return true;
  };
  ear.run(1.18);
  EXPECT_TRUE(IsMoviePlaying());
  ear.run(0.05);
  EXPECT_EQ(CurrentMovie(), nullptr);
  EXPECT_THAT(events, testing::ElementsAre(MovieEvent::Complete));
}

TEST_F(Movie, FullScreenIsLeftOnceAndRestored) {
  std::vector<ScreenMode> modes;
  // The hook sees this test's locals: later tests must not reach it.
  const gfx::Scoped saved_hook(ChangeScreenModeHook);
  ChangeScreenModeHook = [&](ScreenMode mode) { return modes.push_back(mode), ScreenModeChange{true, true}; };
  const gfx::Scoped windowed(Windowed, false);
  const gfx::Scoped evr_mode(EvrMode2, -1);
  Start();
  EvrMode2 = 0;
  // Each start replaces a running movie without leaving full screen, also after the setting has
  // changed, so the hook sees one change in and, from the first of two stops, one change out.
  Start();
  Start();
  EXPECT_DOUBLE_EQ(ear.clock.now(), 2);
  EXPECT_NEAR(ToneAmplitude(ear.run(0.3), test_movie_tones[0]), 7071, 50);  // Only the last one plays.
  StopMovie();
  StopMovie();
  EXPECT_THAT(modes, testing::ElementsAre(ScreenMode::DesktopSized, ScreenMode::FullScreen));
}

TEST_F(Movie, UnusableFilesAreLogged) {
  formats::Movie mute = TestMovie();
  mute.sound.data.clear();
  ear.folder.write("mute.avi", formats::avi_file(mute));
  ear.folder.write("head.avi", std::span(file).first(100));
  EXPECT_EQ(PlayMovie("mute.avi"), Result::UnsupportedStream);
  EXPECT_EQ(PlayMovie("head.avi"), Result::UnsupportedStream);
  EXPECT_EQ(PlayMovie("none.avi"), Result::FileNotFound);
  EXPECT_FALSE(IsMoviePlaying());
  // The adjoining lines show that the second way of opening is tried after the first has failed.
  EXPECT_THAT(ear.folder.log(), testing::HasSubstr("DSMovie9::OpenEVR: VFW_E_UNSUPPORTED_STREAM\r\n"
                                                   "DSMovie9::OpenVMR9: VFW_E_UNSUPPORTED_STREAM"));
}

TEST_F(Movie, AFileThatBreaksOffStillEnds) {
  platform::Bytes damaged(file.begin(), file.begin() + std::ssize(file) * 3 / 4);
  // The damage starts halfway through what is left of the file, which must be at least 6000 bytes
  // long for the 3000 to fit.
  std::fill_n(damaged.begin() + std::ssize(damaged) / 2, 3000, 0xFF);
  ear.folder.write("damaged.avi", damaged);
  Start("damaged.avi");
  ear.run(1.3);
  EXPECT_FALSE(IsMoviePlaying());
}

}  // namespace
