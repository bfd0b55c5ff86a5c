#include "app/support/game_test.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "base/process/process_stack.h"
#include "base/screen/frame_control.h"
#include "base/screen/window_messages.h"
#include "base/settings/options.h"
#include "base/time/timer.h"
#include "battle/port/port.h"
#include "platform/files/drives.h"
#include "replay/input_script.h"
#include "scenario/record/choice_record.h"
#include "scenario/record/read_text.h"
#include "scenario/save/auto_slots.h"
#include "scenario/save/slot_table.h"
#include "script/stack/scripts.h"
#include "vlib/random/random.h"

namespace {

/// The game's state is global and made for one run in a process: its clock and generators, its settings, its quitting,
/// the first script host, and what it reads once of the user folder. Tests start many games in one process, so each
/// begins with these as a fresh process has them.
void ForgetTheGameBefore() {
  RestartAppTime();
  velmo::restart_run_randoms();
  RestartScriptRun();
  ShuttingDown = false;
  RestoreInitialOptions();
  ResetReadTextRecord();
  ResetChoiceRecord();
  AutoSaves = {};
  std::array<SaveSlotInfo, slot_count>& slots = SaveSlotTable();
  for (int slot = 0; slot < slot_count; ++slot) slots[slot] = ReadSaveSlotInfo(slot);
}

#ifdef COUNTS_COVERAGE
// The coverage build's counters are otherwise written at exit, which `_exit` skips.
extern "C" void __gcov_dump();
#endif

/// Ends a forked run at once, as `_exit` does, but keeps what the coverage build counted in it.
[[noreturn]] void EndForkedRun(bool passed) {
#ifdef COUNTS_COVERAGE
  __gcov_dump();
#endif
  _exit(passed ? 0 : 1);
}

}  // namespace

GameTest::GameTest()
    : game({.game = platform::program_file().parent_path().parent_path() / "game", .user = folder.user()}) {}

// Tests without a game may follow, and find the settings as a fresh process has them, though the game turned the
// network off for want of an answer.
GameTest::~GameTest() {
  game.finish();
  RestoreInitialOptions();
}

bool GameTest::Start() {
  started_ = true;
  ForgetTheGameBefore();
  return game.start();
}

void GameTest::Play(std::string_view script) {
  if (!started_ && !Start()) throw std::runtime_error("the game did not start");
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

bool GameTest::RunInAnotherProcess(const std::function<void()>& run) {
  const pid_t child = fork();
  if (child == 0) {
    // Whatever happens, the child ends here: it must not go on to run the tests that follow.
    bool passed = false;
    try {
      run();
      game.finish();
      passed = !HasFailure();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "The other run failed: %s\n", error.what());
    }
    EndForkedRun(passed);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
