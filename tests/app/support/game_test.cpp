#include "app/support/game_test.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
#include "script/stack/scripts.h"

namespace {

/// The game's state is global and made for one run in a process: its clock, its settings, its quitting, and its records
/// of what was read and chosen. Tests start many games in one process, so each begins with these as a fresh process has
/// them. Start-up itself begins the log, the generators, the script host's "init" and the slot table anew.
void ForgetTheGameBefore() {
  RestartAppTime();
  ShuttingDown = false;
  RestoreInitialOptions();
  ResetReadTextRecord();
  ResetChoiceRecord();
  AutoSaves = {};
}

/// Set in the process that plays a test's other run, to the folders of that test.
constexpr const char* other_run_variable = "VANTORIA_OTHER_RUN_FOLDERS";

/// Those of the test that started this process, when it plays an other run.
GameFolder FoldersOfThisTest() {
  if (const char* root = std::getenv(other_run_variable)) return GameFolder(root);
  return GameFolder();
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
    : folder(FoldersOfThisTest()),
      game({.game = platform::program_file().parent_path().parent_path() / "game", .user = folder.user()}) {}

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

void GameTest::PlayDrawn(std::string_view script) {
  const bool drawing = game.drawing();
  game.set_drawing(true);
  Play(script);
  game.set_drawing(drawing);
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
  if (std::getenv(other_run_variable)) PlayTheOtherRun(run);

  // The other run starts the program anew, for a forked copy would keep this one's drivers, which then draw nothing.
  // It is this process's own program, also when a build has replaced the file since this process began.
  const std::string program = platform::program_file().string();
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name());
  const std::string variable = fmt::format("{}={}", other_run_variable, folder.root().string());
  std::vector<char*> environment;
  for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
  environment.push_back(const_cast<char*>(variable.c_str()));
  environment.push_back(nullptr);
  char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()), nullptr};

  const pid_t child = fork();
  if (child == 0) {
    execve("/proc/self/exe", arguments, environment.data());
    _exit(EXIT_FAILURE);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void GameTest::PlayTheOtherRun(const std::function<void()>& run) {
  // Whatever happens, the run ends here: the test must not go on as though it were the one that started it.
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
