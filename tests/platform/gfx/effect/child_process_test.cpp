#include "platform/gfx/effect/child_process.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace gfx::effect {
namespace {

using namespace std::chrono_literals;

TEST(ChildProcess, AChildThatFailsToAnswerIsEndedAndTheNextRequestHasAnother) {
  const struct {
    const char* request;
    const char* failure;
  } cases[] = {
      {"hang", "did not answer within 0.2 s"},   // killed at its limit
      {"crash", "crashed (SIGSEGV)"},            // a fault of its own
      {"abort", "crashed (SIGABRT)"},            // a library that gives up
      {"throw", "stopped with status 1"},        // an exception that leaves the work
      {"flood", "answered more than 64 bytes"},  // killed at its limit of bytes
  };
  ChildProcess child([](std::string_view request) {
    if (request == "hang") std::this_thread::sleep_for(1h);
    if (request == "crash") std::raise(SIGSEGV);
    if (request == "abort") std::abort();
    if (request == "throw") throw std::runtime_error("no");
    if (request == "flood") return std::string(65, 'x');
    return std::string(request) + "!";
  });
  for (const auto& c : cases) {
    const ChildOutput failed = child.ask(c.request, 200ms, 64);
    EXPECT_EQ(failed.failure, c.failure) << c.request;
    EXPECT_EQ(failed.bytes, "") << c.request;
    const ChildOutput answered = child.ask("ping", 5s, 64);
    EXPECT_EQ(answered.failure, "") << c.request;
    EXPECT_EQ(answered.bytes, "ping!") << c.request;
  }
}

TEST(ChildProcess, AChildHoldsNoDescriptorOfThisProcessButItsSocket) {
  // Another child's socket, open here while the second child forks, must not stay open in it: its own child would
  // never learn that this process closed its end.
  ChildProcess first([](std::string_view) { return std::string("first"); });
  ASSERT_EQ(first.ask("", 5s, 64).failure, "");
  ChildProcess second([](std::string_view) {
    int held = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      if (std::stoi(entry.path().filename().string()) > 2) ++held;
    }
    return std::to_string(held);
  });
  // Its socket, and the listing's own descriptor of the folder.
  EXPECT_EQ(second.ask("", 5s, 64).bytes, "2");
}

}  // namespace
}  // namespace gfx::effect
