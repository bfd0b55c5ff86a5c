/*
 * Runs a command in two steps and turns what they throw into a message and an exit status.
 */
#include "gallery/command_line.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace gallery {
namespace {

constexpr int done = 0, failed = 1, wrong_command_line = 2;

void say(std::string line) {
  // Joins a message of several lines, so that a fault stays one line.
  std::ranges::replace(line, '\n', ' ');
  fmt::print(stderr, "vantoria-gallery: {}\n", line);
}

}  // namespace

int run_command(const std::function<void()>& parse, const std::function<void()>& work) {
  try {
    parse();
  } catch (const UsageError& error) {
    say(error.text);
    return wrong_command_line;
  }
  try {
    work();
    return done;
  } catch (const ViewError& error) {
    // An empty text falls through to the failed status without a message.
    if (!error.text.empty()) say(error.text);
  } catch (const std::exception& error) {
    say(error.what());
  }
  return failed;
}

}  // namespace gallery
