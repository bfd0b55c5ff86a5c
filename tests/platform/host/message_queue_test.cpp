/*
 * Checks the order in which the queue hands out messages and what becomes of them when their
 * target goes.
 */
#include "platform/host/message_queue.h"

#include <gmock/gmock.h>

#include "platform/host/virtual_clock.h"

using namespace platform;
using testing::ElementsAre;

TEST(MessageQueue, YieldsPostsThenQuitThenOneMessageForEachLateTimer) {
  VirtualClock clock;
  const ClockInUse in_use(clock);
  const MessageTarget target;
  target.set_timer(7, 50);
  // The timer was due at 0.05, 0.10 and 0.15 but yields one message. Its next moment is 0.20,
  // hence the 0.04 of idle time.
  clock.advance(0.16);
  target.post({1001});
  message_queue().post_quit();
  target.post({1002});

  std::vector<uint32_t> ids;
  while (const auto next = message_queue().take()) ids.push_back(next->message.id);
  EXPECT_THAT(ids, ElementsAre(1001, 1002, message_id::quit, message_id::timer));
  EXPECT_NEAR(*message_queue().idle_time(), 0.04, 1e-6);
  target.kill_timer(7);
  EXPECT_EQ(message_queue().idle_time(), std::nullopt);
}

// The first message destroys the target, so the second, already queued, must not be delivered.
TEST(MessageQueue, ATargetThatDestroysItselfTakesItsMessagesAlong) {
  std::unique_ptr<MessageTarget> target;
  int calls = 0;
  target = std::make_unique<MessageTarget>([&](const Message&) {
    target.reset();
    return ++calls;
  });
  target->post({1001});
  target->post({1002});
  message_queue().dispatch_waiting();
  EXPECT_EQ(calls, 1);
}
