#include "app/support/game_test.h"

#include <unistd.h>

#include "base/process/process_stack.h"
#include "base/screen/window_messages.h"
#include "battle/port/port.h"
#include "platform/files/drives.h"
#include "replay/input_script.h"
#include "script/stack/scripts.h"

GameTest::GameTest()
    : game({.game = platform::program_file().parent_path().parent_path() / "game", .user = folder.user()}) {}

void GameTest::Play(std::string_view script) {
  if (!std::exchange(started_, true) && !game.start()) throw std::runtime_error("the game did not start");
  replay::play(game, script);
}

void GameTest::StartNewGame() {
  PlayUntil([] { return IsTopProcess("Title"); });
  Play("wait 10\nkey Return");
  PlayUntil([] { return GetScriptFileFromTop(0) == "opening"; });
}

void GameTest::EndTheBattle(int32_t result) {
  PlayUntil([] { return velmo::battle::port::find_battle() != nullptr; });
  velmo::battle::port::release(result);
  Play("wait 1");
}

void GameTest::Command(uint32_t command) {
  Play("");
  PostCommand(command);
  game.run();
}

void GameTest::UseOwnInstallation() {
  platform::use_folders(platform::HostFolders{.program = folder.program()}.with_user_folder(folder.user()));
}

#ifdef COUNTS_COVERAGE
// The coverage build's counters are otherwise written at exit, which `_exit` skips.
extern "C" void __gcov_dump();
#endif

void EndForkedRun(int status) {
#ifdef COUNTS_COVERAGE
  __gcov_dump();
#endif
  _exit(status);
}
