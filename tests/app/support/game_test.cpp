#include "app/support/game_test.h"

#include <fmt/format.h>

#include "base/process/process_stack.h"
#include "base/screen/window_messages.h"
#include "platform/files/drives.h"
#include "replay/input_script.h"

GameTest::GameTest()
    : game({.game = platform::program_file().parent_path().parent_path() / "game", .user = folder.user()}) {}

void GameTest::Play(std::string_view script) {
  if (!std::exchange(started_, true) && !game.start()) throw std::runtime_error("the game did not start");
  replay::play(game, script);
}

void GameTest::StartNewGame() {
  const auto await = [this](std::string_view process) {
    for (int frame = 0; frame < 1200 && !IsTopProcess(process); ++frame) Play("wait 1");
    if (!IsTopProcess(process)) throw std::runtime_error(fmt::format("no process {} came", process));
  };
  await("Title");
  Play("wait 10\nkey Return");
  await("Script");
}

void GameTest::Command(uint32_t command) {
  Play("");
  PostCommand(command);
  game.run();
}

void GameTest::UseOwnInstallation() {
  platform::use_folders(platform::HostFolders{.program = folder.program()}.with_user_folder(folder.user()));
}
