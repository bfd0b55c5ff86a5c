/*
 * Checks how a picture is fitted into an area, then plays a short AVI film in real time. The test
 * writes the film itself and starts the player with a mixer that a second thread keeps drawing
 * from, while its own thread polls for pictures until the player has ended.
 */
#include "platform/video/player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "formats/media_writer.h"
#include "platform/audio/mixer.h"
#include "platform/support/sounds.h"

namespace {

using namespace std::chrono_literals;

// The smaller of the two scales wins and the spare room is halved: 640 by 480 in 1280 by 720 grows
// by 1.5, not by 2, to 960 by 720, and half of the 320 columns left over is 160.
TEST(FitPicture, KeepsTheShapeAndCentres) {
  EXPECT_EQ(video::fit_picture({640, 480}, {1280, 720}), math::Rect::at({160, 0}, {960, 720}));
  EXPECT_EQ(video::fit_picture({1280, 720}, {1024, 768}), math::Rect::at({0, 96}, {1024, 576}));
  EXPECT_EQ(video::fit_picture({320, 180}, {1024, 576}), math::Rect::at({0, 0}, {1024, 576}));
}

// On the host's own clock three threads share a movie: its worker decodes, the speaker's mixes, and its owner takes
// the pictures.
TEST(Player, PlaysToTheEndOnTheHostsOwnClock) {
  const formats::Movie movie{.pictures_per_second = 25,
                             .picture_count = 10,
                             .picture =
                                 [](int index) {
                                   return platform::Image({32, 24}, 0xFF000000 + index * 0x100);
                                 },
                             .sound = Tone(440, 0.4, 10'000, audio::PcmFormat::of(1, 48'000))};
  // Named for the process, so that two runs of the tests at once do not share it.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vantoria-player-test-" + std::to_string(getpid()) + ".avi");
  // The stream is a temporary, so the file is flushed and closed before the player opens it.
  std::ofstream(file, std::ios::binary) << platform::as_text(formats::avi_file(movie));

  // Declared before the thread that uses it, so that the thread is stopped and joined before the
  // mixer goes, even when an assertion leaves the test early.
  audio::Mixer mixer;
  const std::jthread speaker([&](const std::stop_token& stop) {
    std::array<audio::Frame, audio::output_rate / 100> block;
    while (!stop.stop_requested()) {
      mixer.mix(block);
      std::this_thread::sleep_for(10ms);
    }
  });
  auto player = video::Player::open(file);
  ASSERT_TRUE(player);
  player->start(&mixer);

  int pictures = 0;
  for (auto give_up = std::chrono::steady_clock::now() + 20s; !player->ended();) {
    ASSERT_LT(std::chrono::steady_clock::now(), give_up);
    if (player->take_picture()) ++pictures;
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_GE(pictures, 2);
  player.reset();
  std::filesystem::remove(file);
}

}  // namespace
