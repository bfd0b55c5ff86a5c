/*
 * Carries messages and timers from any poster to the procedure of a target. Targets add entries to
 * the shared queue under its mutex; the loop takes one entry at a time and dispatches it after the
 * lock is released, so a procedure may itself post or set timers. Entries hold plain pointers to
 * their targets, which is why a dying target removes its own.
 */
#include "platform/host/message_queue.h"

#include <algorithm>
#include <cmath>

#include "platform/host/clock.h"

namespace platform {
namespace {

constexpr int shortest_timer_period = 10;  // Milliseconds.

/// Three frames of 1/60 s make 50 ms, whatever their sum rounds to.
constexpr double clock_tolerance = 1e-9;

}  // namespace

MessageTarget::MessageTarget(Procedure procedure) { set_procedure(std::move(procedure)); }

MessageTarget::~MessageTarget() {
  MessageQueue& queue = message_queue();
  const std::lock_guard lock(queue.mutex_);
  const auto is_mine = [this](const auto& entry) { return entry.target == this; };
  std::erase_if(queue.posted_, is_mine);
  std::erase_if(queue.timers_, is_mine);
}

void MessageTarget::set_procedure(Procedure procedure) {
  // A new object replaces the old one instead of being assigned into it, so a procedure that swaps
  // itself out keeps running on the copy `send` holds.
  procedure_ = std::make_shared<const Procedure>(std::move(procedure));
}

int64_t MessageTarget::send(const Message& message) const {
  const std::shared_ptr<const Procedure> procedure = procedure_;  // It may destroy this target.
  return *procedure ? (*procedure)(message) : 0;
}

void MessageTarget::post(Message message) const {
  MessageQueue& queue = message_queue();
  const std::lock_guard lock(queue.mutex_);
  queue.posted_.push_back({this, std::move(message)});
  // This runs with the mutex held, and the mutex isn't recursive: a waker must not call back into
  // the queue.
  if (queue.wake_) queue.wake_();
}

void MessageTarget::set_timer(int64_t id, int milliseconds) const {
  // Keeps one timer per target and id. It takes the lock itself, so it has to come before the lock
  // below.
  kill_timer(id);
  const double period = std::max(milliseconds, shortest_timer_period) / 1000.0;
  MessageQueue& queue = message_queue();
  const std::lock_guard lock(queue.mutex_);
  queue.timers_.push_back({this, id, period, host_clock().now() + period});
}

void MessageTarget::kill_timer(int64_t id) const {
  MessageQueue& queue = message_queue();
  const std::lock_guard lock(queue.mutex_);
  std::erase_if(queue.timers_, [&](const auto& timer) { return timer.target == this && timer.id == id; });
}

std::optional<QueuedMessage> MessageQueue::take() { return take_next(true); }

void MessageQueue::dispatch_waiting() {
  while (const auto next = take_next(false)) next->dispatch();
}

void MessageQueue::post_quit() {
  const std::lock_guard lock(mutex_);
  quit_ = true;
}

std::optional<double> MessageQueue::idle_time() const {
  const std::lock_guard lock(mutex_);
  if (!posted_.empty()) return 0;
  if (timers_.empty()) return std::nullopt;
  // An overdue timer gives 0, not a negative wait. A pending quit is not counted, since
  // `dispatch_waiting` leaves it alone.
  return std::max(0.0, std::ranges::min(timers_, {}, &Timer::due).due - host_clock().now());
}

void MessageQueue::set_waker(std::function<void()> wake) {
  const std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

std::optional<QueuedMessage> MessageQueue::take_next(bool with_quit) {
  const std::lock_guard lock(mutex_);
  if (!posted_.empty()) {
    QueuedMessage next = std::move(posted_.front());
    posted_.pop_front();
    return next;
  }
  // A flag, not an entry: several `post_quit` calls before this point yield one quit message. Its
  // target is null, so the taker must check for it before dispatching.
  if (with_quit && std::exchange(quit_, false)) return QueuedMessage{nullptr, {message_id::quit}};
  return take_timer();
}

std::optional<QueuedMessage> MessageQueue::take_timer() {
  const double now = host_clock().now() + clock_tolerance;
  const auto timer = std::ranges::min_element(timers_, {}, &Timer::due);
  if (timer == timers_.end() || timer->due > now) return std::nullopt;
  // Moves to the first due time after now, in step with the old schedule. With a period of 0.05,
  // due at 1.00 and now 1.12, it adds floor(2.4) + 1 = 3 periods: next due 1.15, and 1.05 and 1.10
  // are skipped.
  timer->due += timer->period * (std::floor((now - timer->due) / timer->period) + 1);
  return QueuedMessage{timer->target, {message_id::timer, timer->id}};
}

MessageQueue& message_queue() {
  static auto* const queue = new MessageQueue;  // Outlives every static target.
  return *queue;
}

}  // namespace platform
