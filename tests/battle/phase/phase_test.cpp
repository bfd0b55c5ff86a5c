/*
 * Checks how a phase runs its stack of tasks: which task is active, with which argument it is
 * woken or put to rest, and when the phase moves on. The logged task and the logged phase write
 * into one Journal that the fixture owns, so a test can compare the order of events across several
 * tasks. Pushing and finishing take effect in the log at once, while moving on and letting go of
 * held objects wait for the next Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/phase/phase.h"
#include "battle/phase/wait_task.h"
#include "battle/support/battle_scene.h"

namespace {

using namespace velmo::battle::phase;

/// Writes what happens to its tasks into one log.
struct Journal {
  std::vector<std::string> lines;
  int nexts = 0;
};

class logged_task_t : public task_t {
 public:
  logged_task_t(std::weak_ptr<logged_task_t>, tasked_phase_t& phase, Journal& journal, std::string name)
      : task_t(phase), journal_(journal), name_(std::move(name)) {}

  const char* name() const override { return name_.c_str(); }
  void activate(int32_t argument) override { journal_.lines.push_back("+" + name_ + std::to_string(argument)); }
  // Logs first and then hands over to the base class, whose own work at deactivation the tests
  // depend on.
  void deactivate(int32_t argument) override {
    journal_.lines.push_back("-" + name_ + std::to_string(argument));
    task_t::deactivate(argument);
  }

 private:
  Journal& journal_;
  std::string name_;
};

class logged_phase_t : public tasked_phase_t {
 public:
  logged_phase_t(std::weak_ptr<logged_phase_t> self, velmo::battle::system_t& system, Journal& journal)
      : tasked_phase_t(std::move(self), system, 0), journal_(journal) {}

  // Counts the call and sets no following phase, so the same phase stays current and further steps
  // can show whether it is called again.
  void next() override { ++journal_.nexts; }

 private:
  Journal& journal_;
};

class Phases : public BattleScene {
 protected:
  Phases() {
    Create(false);
    phase = velmo::pre_shared::make<logged_phase_t>(*battle, journal);
    set_phase(*battle, phase);
  }

  std::shared_ptr<logged_task_t> Task(const std::string& name) {
    return velmo::pre_shared::make<logged_task_t>(*phase, journal, name);
  }

  void Step() { battle->step(1.0 / 60); }

  Journal journal;
  std::shared_ptr<logged_phase_t> phase;
};

TEST_F(Phases, APhaseWithoutTasksMovesOnInItsFirstStepOnly) {
  Step();
  Step();
  EXPECT_EQ(journal.nexts, 1);
}

TEST_F(Phases, OnlyTheTopTaskIsActive) {
  const auto a = Task("a"), b = Task("b");
  // Pushing b puts a to rest with b's argument, hence "-a2" before "+b2". The null push and the
  // finish of the resting a leave no line in the log.
  phase->push_task(a, 1);
  phase->push_task(b, 2);
  phase->push_task(nullptr, 3);
  a->finish(4);  // Not the top: it goes without waking anything.
  EXPECT_TRUE(b->active());
  b->finish(5);
  Step();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"+a1", "-a2", "+b2", "-b5"}));
  EXPECT_EQ(journal.nexts, 1) << "the stack ran empty";
}

TEST_F(Phases, FinishingMovesTheActivityDownAndAStrangerChangesNothing) {
  const auto a = Task("a"), b = Task("b"), stranger = Task("x");
  phase->push_task(a, 0);
  phase->push_task(b, 0);
  Step();
  stranger->finish(7);
  // The argument of the finish goes to both tasks: b rests with 8 and a wakes with 8.
  b->finish(8);
  EXPECT_EQ(journal.lines.back(), "+a8");
  EXPECT_EQ(phase->tasks().size(), 1u);
  phase->clear_tasks(9);
  EXPECT_EQ(journal.lines.back(), "-a9");
  Step();
  EXPECT_EQ(journal.nexts, 1);
}

TEST_F(Phases, WhatATaskHeldOutlivesItsDeactivationByOneStep) {
  const auto task = Task("a");
  std::weak_ptr<int> watch;
  {
    auto held = std::make_shared<int>(1);
    watch = held;
    // Moves the last strong reference into the task, so the weak pointer tells when the task lets
    // go.
    task->hold(std::move(held));
  }
  phase->push_task(task, 0);
  task->finish(0);
  EXPECT_FALSE(watch.expired());
  Step();
  EXPECT_TRUE(watch.expired());
}

TEST_F(Phases, AWaitEndsWhenItsTimeHasPassed) {
  const auto wait = velmo::pre_shared::make<wait_task_t>(*phase, 0.5);
  phase->push_task(wait, 0);
  battle->process()->updates = true;
  Step();  // The first step after a pause passes no time.
  // Half a second is 30 steps of 1/60. After 29 the wait stands at about 0.483 seconds and must
  // still be there; the two steps that follow leave room for rounding in the sum.
  for (int frame = 0; frame < 29; ++frame) Step();
  EXPECT_EQ(phase->tasks().size(), 1u);
  Step();
  Step();
  EXPECT_TRUE(phase->tasks().empty());
}

TEST_F(Phases, SettingAPhaseLetsTheOldOneLeave) {
  const auto task = Task("a");
  phase->push_task(task, 0);
  set_phase(*battle, velmo::pre_shared::make<logged_phase_t>(*battle, journal));
  EXPECT_EQ(journal.lines.back(), "-a0") << "leaving clears the stack";
  EXPECT_NE(battle->current_phase, phase);
}

TEST(OutsideTheGrid, ComparesUnsigned) {
  velmo::grid::grid_state().columns = 4;
  velmo::grid::grid_state().rows = 3;
  // On a grid of 4 by 3 the last inner cell is {3, 2}. Read as unsigned, -1 becomes a huge number,
  // so one comparison with the upper bound also catches negative cells.
  const struct {
    velmo::grid::grid_i cell;
    int outside;
  } cases[] = {{{}, 1}, {{-1, 0}, 1}, {{3, 2}, 0}, {{4, 0}, 1}, {{0, 3}, 1}};
  for (const auto& c : cases) EXPECT_EQ(is_outside_grid(c.cell), c.outside) << c.cell.x << "," << c.cell.y;
  // The grid state is shared by the whole program, so it is put back for the tests that follow.
  velmo::grid::grid_state() = {};
}

}  // namespace
