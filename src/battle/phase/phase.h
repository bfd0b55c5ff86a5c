#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/unit/skill.h"
#include "gamedata/grid/cell.h"
#include "vlib/node/advancer.h"

namespace velmo::battle {
class system_t;
}

namespace velmo::battle::phase {

class task_t;

/// One stage of a battle's turn; the battle runs exactly one at a time, which keeps it alive. When it is over, `next`
/// installs its successor with `set_phase`, or releases it, and the battle ends with its last motion.
class phase_t : public advancer::node_t {
 public:
  virtual ~phase_t() = default;

  /// The phase is over: install the successor, or none.
  virtual void next() = 0;
  /// Just after it became the battle's phase.
  virtual void start() {}
  /// Just before another phase replaces it.
  virtual void leave() {}
};

/// A phase with a stack of tasks, of which only the top is active. It moves on when the stack has become empty.
/// A task never pops itself: it calls `finish`, and the phase removes it.
class tasked_phase_t : public phase_t {
 public:
  /// Lists the phase among the battle's advancers under the order.
  tasked_phase_t(std::weak_ptr<tasked_phase_t> self, system_t& system, int32_t order);

  void leave() override { clear_tasks(0); }
  /// Once the check flag is up and the stack is empty, `next`.
  void advance(const core::step_input_t& step) override;

  /// Deactivates the top and activates the new task. Ignores null.
  void push_task(const std::shared_ptr<task_t>& task, int32_t argument);
  /// Removes the task wherever it lies, and activates the new top if it was the active one.
  void on_task_finished(task_t* task, int32_t code);
  /// Pops every task, deactivating the active one, and raises the check flag.
  void clear_tasks(int32_t argument);
  /// Pops the tasks above the topmost one that `is_base` accepts, deactivating the active one, and activates that one
  /// unless it is active already; it is returned. Without such a task the stack ends empty, and null is returned.
  std::shared_ptr<task_t> unwind_to(const std::function<bool(const task_t&)>& is_base, int32_t argument);
  /// Every unit drops its snapshot, with `refresh_cockpits` its cockpit shows the new one; every task hears of it.
  void refresh(bool refresh_cockpits);

  const std::vector<std::shared_ptr<task_t>>& tasks() const { return tasks_; }
  std::shared_ptr<tasked_phase_t> shared_from_this() const { return self_.lock(); }

  system_t* const system;
  const int32_t order;

 private:
  std::weak_ptr<tasked_phase_t> self_;
  std::vector<std::shared_ptr<task_t>> tasks_;
  bool check_ = true;
};

/// The phase in which one side acts: the player's command phase or the automatic one.
class action_phase_t : public tasked_phase_t {
 public:
  static constexpr int32_t advancer_order = static_cast<int32_t>(0x80000002);

  action_phase_t(std::weak_ptr<tasked_phase_t> self, system_t& system, int32_t side)
      : tasked_phase_t(std::move(self), system, advancer_order), side(side) {}

  /// The turn end of the acting side follows, or nothing once the battle asks for a retry.
  void next() override;
  /// Unwinds the stack down to the phase's base task, activates it and returns it.
  virtual std::shared_ptr<task_t> resume_base_task(int32_t argument) = 0;

  const int32_t side;

 protected:
  /// Every unit of the acting side leaves its stay, and so no longer shows its turn as done.
  void end_side_stays();
};

/// A step of a phase. While it is the top of the stack it is active; what it holds stays alive until the step after
/// it stops being active. It can become active several times, so `activate` resumes rather than starts.
class task_t {
 public:
  explicit task_t(tasked_phase_t& phase);
  virtual ~task_t() = default;

  task_t(const task_t&) = delete;
  task_t& operator=(const task_t&) = delete;

  /// A label such as "AI", "wait" or "watch".
  virtual const char* name() const = 0;
  /// Tells the phase that the task is done.
  virtual void finish(int32_t code);
  virtual void on_refresh() {}
  virtual void activate(int32_t) {}
  /// Hands the held objects to the core, which lets them go at the start of its next step.
  virtual void deactivate(int32_t argument);

  bool active() const { return active_; }
  void hold(std::shared_ptr<void> object) { held_.push_back(std::move(object)); }

  tasked_phase_t* const phase;
  system_t* const system;

 private:
  friend class tasked_phase_t;

  bool active_ = false;
  std::vector<std::shared_ptr<void>> held_;
};

/// One skill use of a unit in a commander's list.
struct command_t : unit::skill_t {
  /// The cells that one use affects when aimed at one cell.
  struct points_t {
    virtual ~points_t() = default;

    grid::grid_i target;
    int32_t direction = -1;           ///< From the origin to the target, 0 to 3; -1 when none applies.
    std::vector<grid::grid_i> cells;  ///< Row by row.
  };
  struct area_t;
  struct pack_t;
  struct result_t;

  int32_t skill_id = 0;
};

/// Installs a phase: the old one leaves, the new one becomes the battle's, runs, and starts.
void set_phase(system_t& system, std::shared_ptr<phase_t> phase);

/// Opens a battle's first phase, the open phase.
void start(system_t& system);

/// 1 when the cell lies outside the battle grid, compared unsigned, else 0.
int is_outside_grid(grid::grid_i cell);

}  // namespace velmo::battle::phase
