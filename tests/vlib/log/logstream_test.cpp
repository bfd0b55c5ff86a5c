/*
 * Checks the log by its exact text in a fresh game folder: what the stream writes and when, what
 * the protect_call family logs and returns when a call throws, and how recurring_failure_t drops
 * repeats. Each test makes its GameFolder first, so that folder.log() holds that test's lines
 * alone.
 */
#include "vlib/log/logstream.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "base/log/log.h"
#include "base/support/game_folder.h"
#include "vlib/log/exception.h"
#include "vlib/log/protect_call.h"
#include "vlib/log/recurring_failure.h"

namespace velmo {
namespace {

TEST(LogStream, WritesAtTheFlushUnlessQuiet) {
  const GameFolder folder;
  {
    const QuietLog quiet;
    log_error({"a", 1}, "unheard");
  }
  // The zero character is left out, 7 is written as a digit and the byte FF passes unchanged.
  // Nothing reaches the file before log_endl, which also ends the line.
  logstream::instance() << 'x' << '\0' << 7 << '\xFF';
  EXPECT_EQ(folder.log(), "");
  logstream::instance() << log_endl;
  EXPECT_EQ(folder.log(), "x7\xFF\r\n");
}

TEST(ProtectCall, LogsAndAnswersTheDefault) {
  const GameFolder folder;
  EXPECT_EQ(protect_call([] { return 3; }), 3);
  // Without a default of its own, the call answers a zero int.
  EXPECT_EQ(protect_call([]() -> int { throw_with_code(2, std::runtime_error("bad")); }), 0);
  // A thrown text is no std::exception, so the log can only call it unknown; the answer is the
  // default passed in.
  EXPECT_TRUE(protect_call_bool([]() -> bool { throw "text"; }, true));
  EXPECT_EQ(protect_call_or([]() -> std::string { throw_formatted("%d%%", 5); }, "battle"), "battle");
  EXPECT_EQ(folder.log(),
            "vlib/vdlProtectCall(43): error: 2:bad\r\n"
            "vlib/vdlProtectCall(57): error: unknown exception.\r\n"
            "vlib/vdlProtectCall(70): error: 5%\r\n");
}

TEST(RecurringFailure, IsLoggedOnceWhileTheSameOneComesBack) {
  const GameFolder folder;
  recurring_failure_t failures;
  // The logger is not given the exception, so it has to be called while the handler still has it
  // in hand.
  const auto fail = [&](std::string_view who, auto what) {
    try {
      throw what;
    } catch (...) {
      failures.log({"a", 1}, who);
    }
  };
  // The second call repeats both name and text and is dropped. A new name or a new text is logged
  // again, and after clear() even the same pair is.
  fail("Title", std::runtime_error("no file"));
  fail("Title", std::runtime_error("no file"));
  fail("Battle", std::runtime_error("no file"));
  fail("Battle", std::runtime_error("no map"));
  failures.clear();
  fail("Battle", std::runtime_error("no map"));
  EXPECT_EQ(folder.log(),
            "a(1): error: Title: no file\r\n"
            "a(1): error: Battle: no file\r\n"
            "a(1): error: Battle: no map\r\n"
            "a(1): error: Battle: no map\r\n");
  EXPECT_THROW(fail("Battle", static_cast<int*>(nullptr)), int*) << "Lua's own errors pass on";
}

}  // namespace
}  // namespace velmo
