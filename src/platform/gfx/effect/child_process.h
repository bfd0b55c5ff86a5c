#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace gfx::effect {

/// What a child process answered, or why there is no answer to take.
struct ChildOutput {
  std::string bytes;
  /// Empty when the child answered; otherwise why not, as part of a line of a log ("crashed (SIGSEGV)").
  std::string failure;
};

/// A process forked from this one that answers requests with `serve`, one at a time, for as long as this object
/// lives. The child only computes: it dies of its own faults without harm to this process, and it is killed when it
/// takes too long or answers too much. `serve` may use the heap and whatever this process held when the child was
/// forked, but no lock that another thread may have held then, and it must not log, draw or exit by itself. Not for
/// use by two threads at once.
class ChildProcess {
 public:
  using Serve = std::function<std::string(std::string_view request)>;

  explicit ChildProcess(Serve serve) : serve_(std::move(serve)) {}
  ~ChildProcess() { end(false); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Sends the request and waits at most `limit` for the answer, of at most `max_bytes`. Forks the child first when
  /// none lives. A child that does not answer is ended, and the next request starts another.
  ChildOutput ask(std::string_view request, std::chrono::milliseconds limit, size_t max_bytes);

  /// Ends the child, whose answers can no longer be trusted.
  void discard() { end(true); }

 private:
  std::string start();
  /// Closes the child's socket, which ends a child that waits for a request, kills it when asked, and reaps it. Gives
  /// the failure that its end shows, if any.
  std::string end(bool kill);

  Serve serve_;
  pid_t child_ = -1;
  int socket_ = -1;
};

}  // namespace gfx::effect
