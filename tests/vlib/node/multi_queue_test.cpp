/*
 * Runs chains of work on a host and checks the order in which they start. A node's work lasts as
 * long as something holds the node: capital letters are kept in running until end drops them, and
 * small ones end as soon as they have started. Each ending lets the followers begin, so started
 * records the whole course of a chain.
 */
#include "vlib/node/multi_queue.h"

#include <gmock/gmock.h>

#include "base/support/game_folder.h"

namespace velmo::multi_queue {
namespace {

class MultiQueue : public testing::Test {
 public:
  /// A capital letter runs until it is erased from `running`; a small one ends at once; '!' fails.
  struct work_t : node_t {
    work_t(MultiQueue* test, char name) : test(test), name(name) {}

    void start(core::core_t*, const pointer_t& self) override {
      if (name == '!') throw std::runtime_error("no start");
      test->started += name;
      if (std::isupper(name)) test->running[name] = self;
    }

    MultiQueue* test;
    char name;
  };

  node_t::pointer_t work(char name) { return std::make_shared<work_t>(this, name); }
  // The slot is emptied before the old pointer dies, because the ending node may start followers
  // that write to running.
  void end(char name) { std::exchange(running[name], nullptr); }

  std::string started;
  std::map<char, node_t::pointer_t> running;
  // Declared before host, which is built with it.
  core::life_list_t life;
  std::shared_ptr<host_t> host = pre_shared::make<host_t>(nullptr, life);
};

TEST_F(MultiQueue, ChainsForkAndJoin) {
  host->emplace(work('A'))->then(work('b'))->then(work('C'));
  running['A']->emplace<work_t>(this, 'D');
  running['A']->joined()->then(work('e'));
  EXPECT_EQ(started, "A");
  end('A');
  // b and D both follow A and start side by side; C has to wait for b, so it comes after D.
  EXPECT_EQ(started, "AbDC");
  end('C');
  EXPECT_FALSE(host->idle());
  end('D');
  EXPECT_EQ(started, "AbDCe");
  EXPECT_TRUE(host->idle());
}

TEST_F(MultiQueue, TheHostsJointWaitsForEverything) {
  // Nothing runs yet, so this joint is already open and A starts at once, while the later one
  // waits for A, B and C.
  host->joined()->then(work('A'));
  host->emplace(work('B'))->then(work('C'));
  host->joined()->then(work('d'));
  end('B');
  end('C');
  EXPECT_EQ(started, "ABC");
  end('A');
  EXPECT_EQ(started, "ABCd");
}

TEST_F(MultiQueue, ARestartedNodeIsListedOnce) {
  // The inner call starts A and the outer one starts the same node again.
  host->emplace(host->emplace(work('A')));
  EXPECT_EQ(started, "AA");
  EXPECT_EQ(life.size(), 1);
}

TEST_F(MultiQueue, FollowersGoWithTheHost) {
  const std::weak_ptr<node_t> last = host->emplace(work('A'))->then(work('b'))->then(work('c'));
  // A is still held by running, but its followers belong to the host's chain and go with it.
  host.reset();
  EXPECT_TRUE(last.expired());
  end('A');
  EXPECT_EQ(started, "A");
}

TEST_F(MultiQueue, AFollowerThatThrowsIsLoggedAndTheChainGoesOn) {
  const GameFolder folder;
  host->joined()->then(work('!'))->then(work('a'));
  EXPECT_EQ(started, "a");
  EXPECT_THAT(folder.log(), testing::HasSubstr("no start"));
}

}  // namespace
}  // namespace velmo::multi_queue
