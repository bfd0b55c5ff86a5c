#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/phase/phase.h"

namespace velmo::battle::phase {

/// A phase of the turn's frame: it runs its tasks, then reads the status. Won, lost or escaped, the matching close
/// phase follows; undecided, the turn goes on; anything else ends the battle's chain of phases.
class turn_phase_t : public tasked_phase_t {
 public:
  static constexpr int32_t advancer_order = action_phase_t::advancer_order;

  turn_phase_t(std::weak_ptr<tasked_phase_t> self, system_t& system, int32_t side)
      : tasked_phase_t(std::move(self), system, advancer_order), side(side) {}

  void next() override;

  const int32_t side;

 protected:
  /// What follows while the battle is undecided.
  virtual std::shared_ptr<phase_t> following() = 0;
  /// Pushes them so that the first runs first.
  void push_in_order(const std::vector<std::shared_ptr<task_t>>& tasks);
  /// A `turn_task_t` of the phase.
  std::shared_ptr<task_t> task(const char* name, std::function<double()> work);
  /// One whose work gives it what to hold until it is over.
  std::shared_ptr<task_t> held_task(const char* name, std::function<double(task_t&)> work);
};

/// The battle's first phase: the turn events of side 0, then the player's first upkeep.
class open_phase_t : public turn_phase_t {
 public:
  open_phase_t(std::weak_ptr<open_phase_t> self, system_t& system) : turn_phase_t(std::move(self), system, 0) {}

  void start() override;

 protected:
  std::shared_ptr<phase_t> following() override;
};

/// The start of a side's turn: the half-turn count rises, the turn's gains and banner, the units' new chances and
/// durations, and the upkeep's tasks.
class upkeep_phase_t : public turn_phase_t {
 public:
  using turn_phase_t::turn_phase_t;

  void start() override;
};

class pc_upkeep_phase_t : public upkeep_phase_t {
 public:
  pc_upkeep_phase_t(std::weak_ptr<pc_upkeep_phase_t> self, system_t& system);

 protected:
  /// The player's command phase.
  std::shared_ptr<phase_t> following() override;
};

class en_upkeep_phase_t : public upkeep_phase_t {
 public:
  en_upkeep_phase_t(std::weak_ptr<en_upkeep_phase_t> self, system_t& system);

 protected:
  /// The automatic opponent's phase.
  std::shared_ptr<phase_t> following() override;
};

/// The end of a side's turn: hotspots, flowers and the turn-end passives; then the upkeep of the side whose turn comes
/// next.
class turnend_phase_t : public turn_phase_t {
 public:
  using turn_phase_t::turn_phase_t;

  void start() override;

 protected:
  std::shared_ptr<phase_t> following() override;
};

class pc_turnend_phase_t : public turnend_phase_t {
 public:
  pc_turnend_phase_t(std::weak_ptr<pc_turnend_phase_t> self, system_t& system);
};

class en_turnend_phase_t : public turnend_phase_t {
 public:
  en_turnend_phase_t(std::weak_ptr<en_turnend_phase_t> self, system_t& system);
};

/// The last phase: the result's banner, then the stage's events named after the result ("win", "lose", "escape");
/// nothing follows it, so the battle ends with its last motion and script.
class close_phase_t : public tasked_phase_t {
 public:
  close_phase_t(std::weak_ptr<tasked_phase_t> self, system_t& system, int32_t status);

  void start() override;
  void next() override;

  const int32_t status;

 protected:
  /// Shows the result, and answers for how long.
  virtual double show_result();
};

/// After a victory the enemies that are left withdraw when the stage asks for it; the battle is settled and its
/// rewards show under the result.
class win_close_phase_t : public close_phase_t {
 public:
  win_close_phase_t(std::weak_ptr<win_close_phase_t> self, system_t& system);

  void start() override;

 protected:
  double show_result() override;
};

class lose_close_phase_t : public close_phase_t {
 public:
  lose_close_phase_t(std::weak_ptr<lose_close_phase_t> self, system_t& system);
};

class escape_close_phase_t : public close_phase_t {
 public:
  escape_close_phase_t(std::weak_ptr<escape_close_phase_t> self, system_t& system);
};

/// The turn end of the side that has acted.
std::shared_ptr<phase_t> make_turnend_phase(system_t& system, int32_t side);

/// The phase that the status asks for after a turn's phase: a close phase for 1, -1 and 0, the turn's next phase for
/// -2 and -3 (made by `following`), and none for any other.
std::shared_ptr<phase_t> phase_after(system_t& system, int32_t status,
                                     const std::function<std::shared_ptr<phase_t>()>& following);

}  // namespace velmo::battle::phase
