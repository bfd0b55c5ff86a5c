#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/host/message.h"

namespace platform {

/// Something that receives messages on the main thread: the main window, or a receiver that is never seen.
///
///     MessageTarget music([](const Message& message) -> int64_t { ... });
///     music.set_timer(fade_timer, 50);
///
/// It may be destroyed from its own procedure. Its timers and the messages that wait for it go with it.
class MessageTarget {
 public:
  using Procedure = std::function<int64_t(const Message&)>;

  /// Without a procedure every message is answered with 0.
  explicit MessageTarget(Procedure procedure = {});
  ~MessageTarget();
  MessageTarget(const MessageTarget&) = delete;
  MessageTarget& operator=(const MessageTarget&) = delete;

  void set_procedure(Procedure procedure);

  /// Calls the procedure now, and returns its answer.
  int64_t send(const Message& message) const;

  /// Queues the message behind those that wait. Any thread may post.
  void post(Message message) const;

  /// Starts or restarts a timer. Its messages come only while nothing else waits, and missed ones are dropped.
  void set_timer(int64_t id, int milliseconds) const;
  void kill_timer(int64_t id) const;

 private:
  std::shared_ptr<const Procedure> procedure_;
};

struct QueuedMessage {
  const MessageTarget* target = nullptr;  ///< Null for the quit message.
  Message message;

  void dispatch() const { target->send(message); }
};

/// The one queue of the main thread. It yields posted messages in order, then the quit message, then timers.
class MessageQueue {
 public:
  std::optional<QueuedMessage> take();

  /// Dispatches all that waits but the quit message. For loops other than the main one, and for tests.
  void dispatch_waiting();

  void post_quit();

  /// How long `dispatch_waiting` will find nothing to do, in seconds; nothing when only a post can change that.
  std::optional<double> idle_time() const;

  /// `wake` is called after every post, on the poster's thread, so that a sleeping host can look again.
  void set_waker(std::function<void()> wake);

 private:
  friend class MessageTarget;

  struct Timer {
    const MessageTarget* target;
    int64_t id;
    double period;
    double due;
  };

  std::optional<QueuedMessage> take_next(bool with_quit);
  std::optional<QueuedMessage> take_timer();

  mutable std::mutex mutex_;
  std::deque<QueuedMessage> posted_;
  std::vector<Timer> timers_;
  bool quit_ = false;
  std::function<void()> wake_;
};

MessageQueue& message_queue();

}  // namespace platform
