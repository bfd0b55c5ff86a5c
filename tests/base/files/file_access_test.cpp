#include "base/files/file_access.h"

#include <gmock/gmock.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>

#include "base/files/wildcard.h"
#include "base/support/game_folder.h"
#include "platform/text/sjis.h"

namespace {

using platform::text_bytes;

TEST(Wildcard, MatchesCharactersIgnoringCase) {
  const struct {
    std::string pattern, name;
    bool matches;
  } cases[] = {
      {"*.dat", "A.DAT", true}, {"a?c", "ac", false},
      {"*", "", true},          {"", "a", false},
      {"*ab*b", "aabab", true}, {"*.*", "readme", true},
      {"*.d", "d", false},      {"?", "表"_sjis, true},
      {"*a", "ア"_sjis, false}, {"*a*a*a*a*a*a*a*a*a*a*a*a*b", std::string(200, 'a'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchFileName(c.pattern, c.name), c.matches) << c.pattern;
}

TEST(FindFile, AnswersWithThePathAsComposed) {
  const GameFolder folder;
  folder.write("data\\B.dat", "12");
  folder.write("data\\a.dat", "123");

  const auto found = FindFile("DATA\\*.dat");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path, "G:\\DATA\\*.dat");
  EXPECT_EQ(found->size, 3u);
  EXPECT_TRUE(FindFile("data")->is_folder());
  EXPECT_FALSE(FindFile("data\\*.txt"));
  EXPECT_FALSE(FindFile(""));
}

TEST(LoadFile, ReadsUpToTheLimitAndLogsOnlyMissingFiles) {
  const GameFolder folder;
  folder.write("a\\b", "0123456789");
  folder.write("huge", "x");
  std::filesystem::resize_file(folder.program() / "huge", 0x1'0000'0001);

  EXPECT_EQ(platform::as_text(LoadFile("a\\b").value()), "0123456789");
  EXPECT_EQ(platform::as_text(LoadFile("a\\b", 4).value()), "0123");
  EXPECT_EQ(platform::as_text(LoadFile("huge", 1).value()), "x");
  EXPECT_FALSE(LoadFile("huge"));
  EXPECT_FALSE(LoadFile("a"));
  EXPECT_FALSE(LoadFile("a\\c"));
  EXPECT_EQ(folder.log(), "a\\c is not found.\r\n\r\n");
}

TEST(SaveFile, CreatesReplacesAndEmpties) {
  const GameFolder folder;
  EXPECT_TRUE(SaveFile("U:\\new\\save", text_bytes("first")));
  EXPECT_TRUE(SaveFile("U:\\NEW\\SAVE", text_bytes("second")));
  EXPECT_EQ(folder.read("U:\\new\\save"), "second");
  EXPECT_TRUE(SaveFile("U:\\new\\save", {}));
  EXPECT_EQ(FindFile("U:\\new\\save")->size, 0u);
  EXPECT_EQ(ListFiles("U:\\new\\*").size(), 1u);
}

/// Saves while the process may use no more than `amount` of a resource.
bool SaveWithLimit(int resource, rlim_t amount) {
  rlimit usual;
  getrlimit(resource, &usual);
  const rlimit tight{amount, usual.rlim_max};
  setrlimit(resource, &tight);
  const bool saved = SaveFile("save", text_bytes("the new contents"));
  setrlimit(resource, &usual);
  return saved;
}

TEST(SaveFile, LeavesTheOldFileWhenItFails) {
  const GameFolder folder;
  folder.write("save", "old");
  std::signal(SIGXFSZ, SIG_IGN);

  EXPECT_FALSE(SaveWithLimit(RLIMIT_FSIZE, 4));
  EXPECT_FALSE(SaveFile("save", {static_cast<const uint8_t*>(nullptr), 4}));
  EXPECT_EQ(folder.read("save"), "old");
  EXPECT_EQ(ListFiles("*").size(), 1u);
}

enum class Ending { Killed, Finished, CannotTrace };

/// Saves in a child process, and kills that when it has entered or left a system call `steps` times.
Ending SaveAndKillAfter(int steps) {
  const pid_t child = fork();
  if (child == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(EXIT_FAILURE);
    raise(SIGSTOP);
    SaveFile("save", text_bytes("the new contents"));
    _exit(EXIT_SUCCESS);
  }
  int status = 0;
  while (waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
    if (steps-- == 0) kill(child, SIGKILL);
    ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
  }
  if (WIFSIGNALED(status)) return Ending::Killed;
  return WEXITSTATUS(status) == EXIT_SUCCESS ? Ending::Finished : Ending::CannotTrace;
}

TEST(SaveFile, LeavesAWholeFileWhereverItIsKilled) {
  const GameFolder folder;
  std::set<std::string> survivors;
  for (int steps = 0;; ++steps) {
    folder.write("save", "old");
    const Ending ending = SaveAndKillAfter(steps);
    if (ending == Ending::CannotTrace) GTEST_SKIP() << "this system does not let us trace a process";
    if (ending == Ending::Finished) break;
    survivors.insert(folder.read("save"));
  }
  EXPECT_THAT(survivors, testing::ElementsAre("old", "the new contents"));
}

}  // namespace
