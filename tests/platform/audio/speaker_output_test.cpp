/*
 * Starts the speaker output under an unknown SDL driver, which must fail, and under the dummy
 * driver, which must ask the source for sound.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "platform/audio/output.h"

TEST(SpeakerOutput, DrawsOnItsSourceOnlyWhenThereIsADevice) {
  std::atomic<bool> asked = false;
  const auto source = [&](std::span<audio::Frame>) {
    asked = true;
    asked.notify_one();
  };
  const auto output = audio::make_speaker_output();

  setenv("SDL_AUDIODRIVER", "none such", 1);
  EXPECT_FALSE(output->start(source));

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto driver = output->start(source);
  ASSERT_TRUE(driver);
  EXPECT_EQ(driver->file_name, "dummy");
  // Blocks until the source has been asked, possibly from another thread.
  asked.wait(false);
}
