#include "platform/gfx/effect/child_process.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <new>
#include <system_error>

namespace gfx::effect {
namespace {

// A sanitizer reserves terabytes of address space for its shadow memory, so that a child under it cannot be held to a
// size of address space.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

/// How much more address space than this process has a child may take.
constexpr rlim_t child_memory = rlim_t{1} << 30;

/// How a child ends. It ends `done` when this process closes its socket, and otherwise when it cannot answer.
enum ChildStatus { done = 0, threw = 1, out_of_memory = 2, unheard = 3 };

using Clock = std::chrono::steady_clock;

std::string error_text(int number) { return std::error_code(number, std::generic_category()).message(); }

/// The address space that this process has now, or 0 when it cannot be read.
rlim_t address_space() {
  std::ifstream statm("/proc/self/statm");
  unsigned long long pages = 0;
  if (!(statm >> pages)) return 0;
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// The child's side, which blocks: a parent that stops listening closes the socket, and a parent that is gone kills it.

bool read_exactly(int socket, void* bytes, size_t size) {
  for (size_t done = 0; done < size;) {
    const ssize_t count = read(socket, static_cast<char*>(bytes) + done, size - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<size_t>(count);
  }
  return true;
}

bool write_all(int socket, const void* bytes, size_t size) {
  for (size_t done = 0; done < size;) {
    const ssize_t count = write(socket, static_cast<const char*>(bytes) + done, size - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<size_t>(count);
  }
  return true;
}

/// The child's whole life. Only the thread that forked lives on in it, and a lock that another thread held at the
/// fork stays held: the heap's are safe, since the C library takes them across a fork, and the time limit ends a child
/// that waits for another. It ends with `_exit`, which neither flushes the parent's streams a second time nor runs its
/// exit handlers.
[[noreturn]] void live_as_child(int socket, pid_t parent, rlim_t memory, const ChildProcess::Serve& serve) {
  // The child keeps only its socket and the standard streams: a descriptor of the parent's that it held would keep a
  // socket of another child open after the parent closed its end, or a file of the game's after the game let it go.
  if (socket > 3) close_range(3, static_cast<unsigned>(socket) - 1, 0);
  close_range(static_cast<unsigned>(socket) + 1, ~0U, 0);
  // Every signal takes its default: the handlers that the game, a sanitizer or a fuzzer installed for their own
  // process would take a fault of the child, or an interrupt of the whole process group, for theirs.
  sigset_t all;
  sigfillset(&all);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal == SIGKILL || signal == SIGSTOP) continue;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
  sigprocmask(SIG_UNBLOCK, &all, nullptr);
  // A child whose parent is gone has no one to answer. The signal comes when the thread that forked ends, so effects
  // load on a thread that outlives their reading: the game's main thread.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(unheard);
  if (memory != 0) {
    const rlimit limit{memory, memory};
    setrlimit(RLIMIT_AS, &limit);
  }
  for (;;) {
    uint64_t size = 0;
    if (!read_exactly(socket, &size, sizeof size)) _exit(done);
    std::string answer;
    try {
      std::string request(size, '\0');
      if (!read_exactly(socket, request.data(), size)) _exit(unheard);
      answer = serve(request);
    } catch (const std::bad_alloc&) {
      _exit(out_of_memory);
    } catch (...) {
      _exit(threw);
    }
    size = answer.size();
    if (!write_all(socket, &size, sizeof size) || !write_all(socket, answer.data(), answer.size())) _exit(unheard);
  }
}

/// Why a child that ended with `status` gave no answer.
std::string failure_of(int status) {
  if (WIFSIGNALED(status)) {
    const char* name = sigabbrev_np(WTERMSIG(status));
    return name ? fmt::format("crashed (SIG{})", name) : fmt::format("crashed (signal {})", WTERMSIG(status));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == out_of_memory) return "ran out of memory";
  if (WIFEXITED(status) && WEXITSTATUS(status) != done)
    return fmt::format("stopped with status {}", WEXITSTATUS(status));
  return {};
}

// This process's side, which waits no longer than the request's limit.

/// Waits until the socket is ready for `events` or the deadline passes; false at the deadline.
bool wait_for(int socket, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{socket, events, 0};
    const int polled = poll(&ready, 1, static_cast<int>(std::min<decltype(left)>(left, INT_MAX)));
    if (polled > 0) return true;
    if (polled < 0 && errno != EINTR) return true;  // the read or write that follows reports the fault
  }
}

enum class Transfer { Done, Closed, Late };

Transfer send_all(int socket, const void* bytes, size_t size, Clock::time_point deadline) {
  for (size_t done = 0; done < size;) {
    if (!wait_for(socket, POLLOUT, deadline)) return Transfer::Late;
    const ssize_t count =
        send(socket, static_cast<const char*>(bytes) + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) return Transfer::Closed;
    done += static_cast<size_t>(count);
  }
  return Transfer::Done;
}

Transfer receive_all(int socket, void* bytes, size_t size, Clock::time_point deadline) {
  for (size_t done = 0; done < size;) {
    if (!wait_for(socket, POLLIN, deadline)) return Transfer::Late;
    const ssize_t count = recv(socket, static_cast<char*>(bytes) + done, size - done, MSG_DONTWAIT);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) return Transfer::Closed;
    done += static_cast<size_t>(count);
  }
  return Transfer::Done;
}

std::string seconds(std::chrono::milliseconds time) { return fmt::format("{:g} s", time.count() / 1000.0); }

}  // namespace

std::string ChildProcess::start() {
  const rlim_t space = sanitized ? 0 : address_space();
  const rlim_t memory = space != 0 ? space + child_memory : 0;
  // Closed on exec, so that a program that another thread starts meanwhile does not hold the child's socket open.
  int sockets[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
    return fmt::format("cannot start: {}", error_text(errno));
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(sockets[0]);
    close(sockets[1]);
    return fmt::format("cannot start: {}", error_text(error));
  }
  if (child == 0) {
    close(sockets[0]);
    live_as_child(sockets[1], parent, memory, serve_);
  }
  close(sockets[1]);
  child_ = child;
  socket_ = sockets[0];
  return {};
}

std::string ChildProcess::end(bool kill) {
  if (child_ < 0) return {};
  close(socket_);
  if (kill) ::kill(child_, SIGKILL);
  int status = 0;
  pid_t waited = 0;
  do waited = waitpid(child_, &status, 0);
  while (waited < 0 && errno == EINTR);
  child_ = -1;
  socket_ = -1;
  // When waitpid finds no child, another part of the process reaps them all (SIGCHLD ignored), and how it ended is
  // not known.
  return waited < 0 || kill ? std::string() : failure_of(status);
}

ChildOutput ChildProcess::ask(std::string_view request, std::chrono::milliseconds limit, size_t max_bytes) {
  if (child_ < 0) {
    if (std::string failure = start(); !failure.empty()) return {{}, std::move(failure)};
  }
  const auto deadline = Clock::now() + limit;
  const uint64_t size = request.size();
  Transfer transfer = send_all(socket_, &size, sizeof size, deadline);
  if (transfer == Transfer::Done) transfer = send_all(socket_, request.data(), request.size(), deadline);
  uint64_t answer_size = 0;
  if (transfer == Transfer::Done) transfer = receive_all(socket_, &answer_size, sizeof answer_size, deadline);
  ChildOutput output;
  if (transfer == Transfer::Done && answer_size > max_bytes) {
    discard();
    return {{}, fmt::format("answered more than {} bytes", max_bytes)};
  }
  if (transfer == Transfer::Done) {
    output.bytes.resize(answer_size);
    transfer = receive_all(socket_, output.bytes.data(), output.bytes.size(), deadline);
  }
  if (transfer == Transfer::Done) return output;
  if (transfer == Transfer::Late) {
    discard();
    return {{}, fmt::format("did not answer within {}", seconds(limit))};
  }
  // The child closed its end: it is gone or going.
  std::string failure = end(false);
  return {{}, failure.empty() ? std::string("stopped without answering") : std::move(failure)};
}

}  // namespace gfx::effect
