/*
 * Checks the rules of a unit's motion queue with the simplest nodes: callbacks, waits and a
 * holder. Callbacks write words into a log, so the order and moment of each run can be read from
 * one string. A chain starts when the builder lets go of the node it hangs on, and from then on
 * time passes only through Step.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/staging/motion/container.h"
#include "battle/staging/motion/simple_nodes.h"
#include "battle/support/battle_scene.h"
#include "battle/unit/puppet.h"

namespace {

using namespace velmo::battle::motion;
using velmo::multi_queue::node_t;

class Motions : public BattleScene {
 protected:
  Motions() {
    Create(false);
    unit = Place(1, 10, {0, 0});
    battle->process()->updates = true;
    battle->step(0);
  }

  container_t& queue() { return *unit->motions(); }

  // Returns the callback's node so that more can be hung behind it. When the result is dropped,
  // the word is written as soon as `after` has ended.
  node_t::pointer_t Note(node_t& after, std::string word) {
    return after.emplace<callback_t>([this, word] { log += word; });
  }

  void Step(double dt = 0.1) { battle->step(dt); }

  std::string log;
  std::shared_ptr<velmo::battle::unit::unit_t> unit;
};

TEST_F(Motions, InstantChainsRunInOrderWhenTheBuilderLetsGo) {
  node_t::pointer_t gate = queue().joined();
  node_t::pointer_t a = Note(*gate, "A"), b = Note(*gate, "B");
  // The lower-case words hang behind the upper-case ones. Letting go of `a` and `b` starts nothing
  // while the gate is held.
  Note(*a, "a");
  Note(*b, "b");
  a.reset();
  b.reset();
  EXPECT_EQ(log, "");
  gate.reset();
  EXPECT_EQ(log, "ABab") << "all followers of a node start before any of them ends";
}

// `gate` opens a point to branch from, `joined` a point behind all open branches. The steps bring
// the time to 0, 0.1 and 0.2, when only the first wait is over, then to 0.3 and 0.4, past the
// second one's 0.35.
TEST_F(Motions, AJoinWaitsForEveryBranch) {
  node_t::pointer_t gate = queue().gate();
  auto first = gate->emplace<wait_time_t>(0.15);
  auto second = gate->emplace<wait_time_t>(0.35);
  gate.reset();
  Note(*queue().joined(), "joined");
  first.reset();
  second.reset();
  Step();  // The first step after a pause passes no time.
  Step();
  Step();
  EXPECT_EQ(log, "");
  EXPECT_FALSE(queue().finished());
  Step();
  Step();
  EXPECT_EQ(log, "joined");
  EXPECT_TRUE(queue().finished());
}

TEST_F(Motions, WaitsCountOnlyRunningTime) {
  Note(*queue().joined()->emplace<wait_time_t>(0.2), "done");
  Step();
  battle->process()->updates = false;
  // Ten paused frames would be a full second, five times the wait. After the pause the first step
  // again passes no time, and the next two make up the 0.2 s.
  for (int frame = 0; frame < 10; ++frame) Step();
  EXPECT_EQ(log, "");
  battle->process()->updates = true;
  Step();
  Step();
  Step();
  EXPECT_EQ(log, "done");
}

TEST_F(Motions, WaitsOfNoTimeOrForWhatIsGoneEndAtOnce) {
  Note(*queue().joined()->emplace<wait_time_t>(0.0), "time ");
  Note(*queue().joined()->emplace<wait_alive_t>(std::weak_ptr<int>()), "alive");
  EXPECT_EQ(log, "time alive");
  auto watched = std::make_shared<int>(0);
  // The wait does not keep its object alive: dropping `watched` here is enough to end it by the
  // next step.
  Note(*queue().joined()->emplace<wait_alive_t>(watched), "!");
  Step();
  Step();
  EXPECT_EQ(log, "time alive");
  watched.reset();
  Step();
  EXPECT_EQ(log, "time alive!");
}

TEST_F(Motions, ACallbackRunsOnceAndLetsGoOfWhatItCaptured) {
  auto captured = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = captured;
  int calls = 0;
  auto gate = queue().gate();
  auto callback = gate->emplace<callback_t>([held = std::move(captured), &calls] { calls += *held + 1; });
  // Calling an empty std::function throws, so the node has to pass over one without a function.
  gate->emplace<callback_t>(std::function<void()>());
  gate.reset();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(watch.expired()) << "while the node itself is still held";
  // A second run finds the function already given up and does nothing.
  callback->run(callback);
  EXPECT_EQ(calls, 1);
}

TEST_F(Motions, AUnitsQueueGoesWithItsPuppetAndDiscardsWhatWaits) {
  auto wait = queue().joined()->emplace<wait_time_t>(5.0);
  Note(*wait, "never");
  wait.reset();
  Step();
  EXPECT_FALSE(queue().finished());
  const std::weak_ptr<velmo::battle::unit::puppet_t> puppet = unit->puppet_holder;
  // The unit is taken out of the battle while the pointer is still valid, and the test's own
  // reference goes last. The queue then dies with the word still waiting behind the 5 s, and
  // destruction must not run it.
  battle->units->remove(unit.get());
  unit->suicide();
  unit.reset();
  EXPECT_TRUE(puppet.expired());
  Step();
  EXPECT_EQ(log, "");
}

TEST_F(Motions, AHolderKeepsATimedObjectForItsTime) {
  auto held = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = held;
  auto holder = std::make_shared<time_holder_t>(std::move(held), 0.15);
  // The advancers give the holder its time and the suicidables take over ownership. `add` comes
  // first because the second call moves the pointer away.
  battle->advancers.add(holder);
  battle->suicidables.adopt(std::move(holder));
  // Time stands at 0, 0.1 and 0.2 after the three steps, so the 0.15 s run out in the third.
  Step();
  Step();
  EXPECT_FALSE(watch.expired());
  Step();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
