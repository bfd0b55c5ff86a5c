#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <functional>

#include "base/support/game_folder.h"
#include "replay/game.h"

/// The whole game on the sample installation, with a user folder of its own. Before the first `Play` a test may write
/// settings and queue answers for message boxes.
class GameTest : public testing::Test {
 protected:
  GameTest();
  ~GameTest() override;

  /// Starts the game, in the state that a fresh process would give it. False when it ends during start-up.
  bool Start();

  /// Plays input lines (docs/replay.md), after starting the game if need be. It throws when either fails.
  void Play(std::string_view script);

  /// Plays input lines with their frames drawn, as before a picture, in a test that has turned drawing off
  /// (`replay::Game::set_drawing`) because drawing takes most of a frame's time.
  void PlayDrawn(std::string_view script);

  /// Plays the input again and again until the condition holds, and fails when it never does.
  template <class Condition>
  void PlayUntil(Condition reached, std::string_view input = "wait 1") {
    for (int tries = 0; tries < 3000 && !reached(); ++tries) Play(input);
    ASSERT_TRUE(reached());
  }

  /// Waits for the sample's title and picks its first item, a new game, and waits for the story to begin.
  void StartNewGame();

  /// Waits for a battle to start, and ends it with that result as a script's release does.
  void EndTheBattle(int32_t result);

  /// Chooses a command as if from the menu, and runs a frame.
  void Command(uint32_t command);

  /// Plays an earlier run of the game in a process of its own, on the same folders, and answers whether it went without
  /// a failure. This process's game has not started yet. That process runs this test anew up to this call, which then
  /// plays the run and ends it.
  bool RunInAnotherProcess(const std::function<void()>& run);

  /// Runs on `folder.program()`, which starts out empty, in place of the sample.
  void UseOwnInstallation();

  GameFolder folder;
  replay::Game game;

 private:
  [[noreturn]] void PlayTheOtherRun(const std::function<void()>& run);

  bool started_ = false;
};
