#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "battle/unit/skill.h"
#include "gamedata/grid/cell.h"
#include "gamedata/rules/skills.h"
#include "vlib/random/random.h"
#include "vlib/random/shuffle_bag.h"

namespace velmo::battle::unit {
class unit_t;
}

/// The minds of the enemy units: which of its skills a unit prefers, and in which mode it acts. The automatic phase
/// asks a unit's brain when the unit is first seen, before it plans, after its move and after its command.
namespace velmo::battle::phase::automatic {

class ai_task_t;
class automatic_phase_t;
class commander_t;

namespace ai_mode {
inline constexpr int32_t free = 0;
inline constexpr int32_t waiting = 1;    ///< Acts only from where it stands.
inline constexpr int32_t to_target = 2;  ///< Goes towards its target cell.
}  // namespace ai_mode

/// A unit's skills in the order that its brain would try them: indices into its command list.
struct skill_candidates_t {
  std::vector<unit::skill_t> commands;
  std::vector<size_t> order;
};

/// A brain. The unit owns it, so it keeps a plain pointer back.
class data_t {
 public:
  data_t(std::weak_ptr<data_t> self, unit::unit_t& unit);
  virtual ~data_t() = default;

  data_t(const data_t&) = delete;
  data_t& operator=(const data_t&) = delete;

  /// The unit is seen in a phase for the first time: a mode-2 unit with nowhere to go waits from now on.
  virtual void begin(automatic_phase_t& phase);
  virtual bool allows_hotspots() const { return true; }
  /// The skill it means to use next, or null.
  virtual const skill_record_t* next_skill() = 0;
  virtual skill_candidates_t skill_candidates() = 0;
  virtual void on_skill_chosen(const skill_record_t*, bool /*add*/) {}
  virtual void on_command_pending(const skill_record_t*) {}
  virtual void on_wait_pending() {}
  /// True when the unit may act once more in this phase.
  virtual bool after_command() { return false; }
  virtual bool rotation_pending() const { return false; }
  virtual void clear_rotation() {}
  /// Plans the movement towards a skill use; true when the unit moves or waits for it.
  virtual bool try_actions(ai_task_t& task) = 0;
  /// After the move: the command, or null for none.
  virtual std::shared_ptr<commander_t> build_command(ai_task_t& task, grid::grid_i before) = 0;

  unit::unit_t* const unit;
  int32_t mode;
  grid::grid_i target;

 protected:
  bool try_listed_skills(ai_task_t& task);
  bool try_basic_skill(ai_task_t& task);
  /// The first command of the candidates that the unit can use, with the candidates.
  std::shared_ptr<commander_t> build_from_listed_skills(ai_task_t& task, grid::grid_i before,
                                                        skill_candidates_t& candidates);
  std::shared_ptr<commander_t> basic_fallback(ai_task_t& task, grid::grid_i before,
                                              const skill_candidates_t& candidates);

 private:
  std::weak_ptr<data_t> self_;
};

/// Keeps a rotation of skills, the front first, that chance brings forward.
class normal_ai_t : public data_t {
 public:
  normal_ai_t(std::weak_ptr<data_t> self, unit::unit_t& unit);

  void begin(automatic_phase_t& phase) override;
  const skill_record_t* next_skill() override { return rotation_.empty() ? nullptr : rotation_.front(); }
  skill_candidates_t skill_candidates() override;
  void on_skill_chosen(const skill_record_t* skill, bool add) override;
  void on_command_pending(const skill_record_t* skill) override;
  bool rotation_pending() const override { return rotation_flag_; }
  void clear_rotation() override { rotation_flag_ = false; }
  bool try_actions(ai_task_t& task) override;
  std::shared_ptr<commander_t> build_command(ai_task_t& task, grid::grid_i before) override;

  const std::deque<const skill_record_t*>& rotation() const { return rotation_; }

 private:
  void rebuild_rotation();
  void bring_to_front(const skill_record_t* skill);

  std::deque<const skill_record_t*> rotation_;
  bool rotation_flag_ = false;
  std::map<const skill_record_t*, probability_bags_t> chance_bags_;
  random_t random_;
};

/// Follows a fixed plan of skills by step, and acts twice at two steps of its cycle.
class sorel_ai_t : public data_t {
 public:
  static constexpr int32_t unit_id = 2390;

  sorel_ai_t(std::weak_ptr<data_t> self, unit::unit_t& unit);

  void begin(automatic_phase_t& phase) override;
  bool allows_hotspots() const override { return false; }
  const skill_record_t* next_skill() override;
  skill_candidates_t skill_candidates() override;
  bool after_command() override;
  bool try_actions(ai_task_t& task) override;
  std::shared_ptr<commander_t> build_command(ai_task_t& task, grid::grid_i before) override;

  int32_t step() const { return step_; }
  const std::deque<const skill_record_t*>& plan() const { return plan_; }

 private:
  void rebuild_plan_if_needed();

  std::weak_ptr<automatic_phase_t> phase_;
  int32_t built_step_ = -1;
  int32_t step_ = 10;
  std::deque<const skill_record_t*> plan_;
  random_t random_;
  bool skip_ = false;
};

/// The unit's brain; null for a unit without one.
data_t* brain_of(unit::unit_t& unit);

}  // namespace velmo::battle::phase::automatic
