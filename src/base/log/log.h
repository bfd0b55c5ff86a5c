#pragma once

#include <fmt/printf.h>

#include <atomic>
#include <string>
#include <string_view>

// The log: a text file in the write folder, mirrored to standard error. Any thread may write, and nothing here fails.
// Each call opens and closes the file, so log start-up, failures and rare events, never frames.

/// While this is false `LogPrintf`, `LogPrint` and the log stream write nothing.
inline std::atomic<bool> LogEnabled = true;

/// Keeps the log silent while the main thread probes for an optional file.
class QuietLog {
 public:
  QuietLog() : was_enabled_(LogEnabled.exchange(false)) {}
  ~QuietLog() { LogEnabled = was_enabled_; }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  bool was_enabled_;
};

void LogFormattedLine(std::string_view format, fmt::printf_args arguments);
void LogFormattedText(std::string_view format, fmt::printf_args arguments);

/// Writes one line of at most 4091 bytes. `%s` takes strings and views too.
template <class... Arguments>
void LogPrintf(std::string_view format, const Arguments&... arguments) {
  LogFormattedLine(format, fmt::make_printf_args(arguments...));
}

/// Writes at most 4095 bytes and leaves the line open.
template <class... Arguments>
void LogPrint(std::string_view format, const Arguments&... arguments) {
  LogFormattedText(format, fmt::make_printf_args(arguments...));
}

/// Appends text as it is, whatever `LogEnabled` says. The first call of a run empties the file.
void WriteLogText(std::string_view text);

/// Makes the next call to `WriteLogText` the first of a run again. Start-up calls it, so that a game that starts in
/// the process of another begins a log of its own.
void RestartLog();

std::string GetLogPath();
