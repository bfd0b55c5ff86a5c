#pragma once

#include <functional>
#include <string>

/// What the gallery's viewers share of their commands: the two kinds of fault and the exit statuses they give.
namespace gallery {

/// A fault of the command line.
struct UsageError {
  std::string text;
};

/// A fault of what the command reads or names. Empty when the log has said it, on standard error too.
struct ViewError {
  std::string text;
};

/// Runs `parse`, then `work`, and answers the exit status: 2 when `parse` throws a `UsageError`, 1 when `work` throws
/// a `ViewError` or fails otherwise, else 0. A fault is one line on standard error.
int run_command(const std::function<void()>& parse, const std::function<void()>& work);

}  // namespace gallery
