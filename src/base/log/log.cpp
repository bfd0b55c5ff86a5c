/*
 * Formats log text, cuts it to a limit and writes it to standard error and to the log file. Lines
 * and loose text both end in `WriteLogText`, which looks the path up anew for each write.
 */
#include "base/log/log.h"

#include <cstdio>
#include <mutex>

#include "base/files/resource_path.h"
#include "base/system/product.h"
#include "platform/files/file_handle.h"
#include "platform/text/sjis.h"

using platform::FileHandle;

namespace {

constexpr size_t max_line_size = 4091;
constexpr size_t max_text_size = 4095;

// Guards `is_first_write` and keeps the output of several threads apart. It is not recursive, so
// nothing that runs under it may log, and that includes the look-up of the log's own path.
std::mutex log_mutex;
bool is_first_write = true;

std::string Format(std::string_view format, fmt::printf_args arguments, size_t max_size) {
  try {
    return std::string(sjis::truncate(fmt::vsprintf(fmt::string_view(format), arguments), max_size));
  } catch (const fmt::format_error&) {
    // A line is usually about a failure already, so a mistake in it must not cause another.
    return std::string(sjis::truncate(format, max_size));
  }
}

void DebugOutput(std::string_view text) {
  if (text.empty()) return;
  // The terminal gets UTF-8 without carriage returns, while the file gets the text's own bytes.
  std::string for_terminal = sjis::to_utf8(text);
  std::erase(for_terminal, '\r');
  std::fputs(for_terminal.c_str(), stderr);

  FileHandle file;
  if (file.open(GetLogPath(), FileHandle::Mode::Append)) file.write(platform::text_bytes(text));
}

}  // namespace

void LogFormattedLine(std::string_view format, fmt::printf_args arguments) {
  // The line end is added after the cut, so a shortened line keeps it and takes up to 4093 bytes
  // in all.
  if (LogEnabled) WriteLogText(Format(format, arguments, max_line_size) + "\r\n");
}

void LogFormattedText(std::string_view format, fmt::printf_args arguments) {
  if (LogEnabled) WriteLogText(Format(format, arguments, max_text_size));
}

void WriteLogText(std::string_view text) {
  const std::scoped_lock lock(log_mutex);
  // Opening for overwriting empties the file, and `DebugOutput` then appends to it. The flag is
  // cleared whether or not the file opens, so this is tried once per run.
  if (std::exchange(is_first_write, false)) FileHandle().open(GetLogPath(), FileHandle::Mode::Overwrite);
  DebugOutput(text);
}

void RestartLog() {
  const std::scoped_lock lock(log_mutex);
  is_first_write = true;
}

std::string GetLogPath() { return GetResourcePath(ResourceKey::User, fmt::sprintf("%s.log", product_name)); }
