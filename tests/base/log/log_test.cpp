#include "base/log/log.h"

#include <gtest/gtest.h>

#include <thread>

#include "base/support/game_folder.h"
#include "platform/text/sjis.h"

namespace {

TEST(Log, ReplacesTheLastRunsAndKeepsQuietOnRequest) {
  const GameFolder folder;
  folder.write("U:\\HalvenWorks\\Vantoria\\Vantoria.log", "from the last run");
  LogPrint("%s=", std::string("a"));
  {
    const QuietLog outer;
    { const QuietLog inner; }
    LogPrintf("hidden");
    WriteLogText("raw ");
  }
  LogPrintf("%03d", 7);
  LogPrintf("%s is missing");
  EXPECT_EQ(folder.read("U:\\HalvenWorks\\Vantoria\\Vantoria.log"), "a=raw 007\r\n%s is missing\r\n");
}

TEST(Log, CutsLongTextBetweenCharacters) {
  const GameFolder folder;
  const auto letters = [](size_t count) { return std::string(count, 'a'); };
  LogPrintf("%s", letters(5000));
  LogPrintf("%s%s", letters(4090), "表"_sjis);
  LogPrint("%s", letters(5000));
  EXPECT_EQ(folder.log(), fmt::format("{}\r\n{}\r\n{}", letters(4091), letters(4090), letters(4095)));
}

TEST(Log, LosesNoLineOfAnyThread) {
  const GameFolder folder;
  std::string expected;
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < 8; ++i) {
      threads.emplace_back([] { LogPrintf("one whole line"); });
      expected += "one whole line\r\n";
    }
  }
  EXPECT_EQ(folder.log(), expected);
}

}  // namespace
