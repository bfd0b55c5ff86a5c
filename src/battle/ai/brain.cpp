/*
 * Decides which skill an enemy unit tries and in what order, both while planning its move and when
 * building its command afterwards. The shared base walks a candidate list, trying each skill until
 * the task accepts one, and then falls back to the unit's basic skill. The two derived brains
 * differ in where that list comes from: one keeps a rotation reordered by chance, the other a plan
 * looked up from a step counter. Both lists persist between calls, so begin, the choice of a skill
 * and the end of a command each shape what is tried next.
 */
#include "battle/ai/brain.h"

#include <algorithm>
#include <ranges>

#include "battle/ai/ai_task.h"
#include "battle/ai/automatic_phase.h"
#include "battle/unit/en_unit.h"
#include "battle/unit/logical.h"
#include "battle/unit/passive_list.h"
#include "vlib/random/shuffle.h"

namespace velmo::battle::phase::automatic {
namespace {

/// A unit with this flag waits from the start.
constexpr uint32_t starts_waiting_flag = 0x200;

// Basic skills and all others are switched by separate abilities, so a unit may be barred from one
// kind and still use the other.
bool can_use(unit::unit_t& unit, const skill_record_t& skill) {
  const unit::abilities_t& a = unit.logical()->abilities;
  return skill.has(skill_flag::basic) ? a.can_use_flagged : a.can_use_other;
}

const skill_record_t* basic_skill_of(const unit::unit_t& unit) {
  return unit.data ? unit.data->basic_skill() : nullptr;
}

void remove_skill(std::deque<const skill_record_t*>& skills, const skill_record_t* skill) { std::erase(skills, skill); }

skill_candidates_t candidates_in_order(unit::unit_t& unit, const std::deque<const skill_record_t*>& order) {
  // The indices refer to the command list copied into the same struct, so the two must stay
  // together. Skills missing from the command list are dropped: commands A, B, C with the order C,
  // X, A give the indices 2, 0.
  skill_candidates_t candidates{unit.logical()->command_list(), {}};
  for (const skill_record_t* skill : order) {
    const auto found = std::ranges::find(candidates.commands, skill, &unit::skill_t::skill);
    if (found != candidates.commands.end()) {
      candidates.order.push_back(static_cast<size_t>(found - candidates.commands.begin()));
    }
  }
  return candidates;
}

}  // namespace

data_t* brain_of(unit::unit_t& unit) {
  // Yields null for a unit that is not an en_unit_t as well as for one whose brain is null, so
  // callers have to test the result.
  auto* enemy = dynamic_cast<unit::en_unit_t*>(&unit);
  return enemy ? enemy->ai_brain() : nullptr;
}

// --- The shared part ---

data_t::data_t(std::weak_ptr<data_t> self, unit::unit_t& unit)
    : unit(&unit), mode(unit.flags & starts_waiting_flag ? ai_mode::waiting : ai_mode::free), self_(std::move(self)) {}

void data_t::begin(automatic_phase_t&) {
  if (mode == ai_mode::to_target && (!grid::is_inside(target) || target == unit->get_cell())) {
    unit->set_ai_mode(ai_mode::waiting);
  }
}

bool data_t::try_listed_skills(ai_task_t& task) {
  const skill_candidates_t candidates = skill_candidates();
  for (const size_t index : candidates.order) {
    const unit::skill_t& entry = candidates.commands[index];
    if (task.try_skill(*unit, entry)) {
      on_skill_chosen(entry.skill, false);
      return true;
    }
  }
  return false;
}

bool data_t::try_basic_skill(ai_task_t& task) {
  const skill_record_t* basic = basic_skill_of(*unit);
  // The basic skill is reported with add set, because a normal rotation is built without basic
  // skills and would otherwise ignore the choice.
  if (!basic || !task.try_skill(*unit, basic_skill_entry(basic))) return false;
  on_skill_chosen(basic, true);
  return true;
}

std::shared_ptr<commander_t> data_t::build_from_listed_skills(ai_task_t& task, grid::grid_i before,
                                                              skill_candidates_t& candidates) {
  // The list is handed back even when no command results, since basic_fallback reads its commands.
  candidates = skill_candidates();
  for (const size_t index : candidates.order) {
    const unit::skill_t& entry = candidates.commands[index];
    if (!entry.skill || !can_use(*unit, *entry.skill)) continue;
    if (auto commander = task.build_skill_command(*unit, before, entry)) return commander;
  }
  return nullptr;
}

std::shared_ptr<commander_t> data_t::basic_fallback(ai_task_t& task, grid::grid_i before,
                                                    const skill_candidates_t& candidates) {
  const skill_record_t* basic = basic_skill_of(*unit);
  // With an empty command list there is no fallback either, so candidates must have been filled by
  // build_from_listed_skills first.
  if (!unit->logical()->abilities.can_use_flagged || candidates.commands.empty() || !basic) return nullptr;
  return task.build_skill_command(*unit, before, basic_skill_entry(basic));
}

// --- The normal brain ---

normal_ai_t::normal_ai_t(std::weak_ptr<data_t> self, unit::unit_t& unit) : data_t(std::move(self), unit) {}

void normal_ai_t::begin(automatic_phase_t& phase) {
  data_t::begin(phase);
  // An inactive unit keeps the rotation it has; an empty one is filled regardless.
  if (unit->logical()->abilities.active || rotation_.empty()) rebuild_rotation();
}

void normal_ai_t::rebuild_rotation() {
  std::vector<unit::skill_t> commands = unit->logical()->command_list();
  // The commands are shuffled first because the loop stops at the first skill whose chance
  // succeeds, so at most one skill enters or moves forward per call. The bags live on in
  // chance_bags_, one for each skill, so a later test draws from the same bag.
  shuffle(commands, random_);
  for (const unit::skill_t& entry : commands) {
    if (!entry.skill || entry.skill->has(skill_flag::basic)) continue;
    auto [bag, made] = chance_bags_.try_emplace(entry.skill);
    if (!bag->second.test(entry.chance)) continue;
    if (rotation_.empty()) {
      rotation_.push_back(entry.skill);
    } else if (rotation_.front() != entry.skill) {
      bring_to_front(entry.skill);
    }
    break;
  }
  if (rotation_.size() > 1) {
    // With the flag set the front skill is kept and only the rest is shuffled: drawing D into A,
    // B, C gives D first and the other three in random order. With it clear, as after
    // on_command_pending, D may land anywhere.
    if (rotation_flag_) {
      std::ranges::subrange rest(rotation_.begin() + 1, rotation_.end());
      shuffle(rest, random_);
    } else {
      shuffle(rotation_, random_);
    }
  }
  rotation_flag_ = true;
}

void normal_ai_t::bring_to_front(const skill_record_t* skill) {
  // Removing before pushing keeps a skill from standing in the rotation twice.
  remove_skill(rotation_, skill);
  rotation_.push_front(skill);
}

skill_candidates_t normal_ai_t::skill_candidates() { return candidates_in_order(*unit, rotation_); }

void normal_ai_t::on_skill_chosen(const skill_record_t* skill, bool add) {
  const bool listed = std::ranges::find(rotation_, skill) != rotation_.end();
  // A listed skill moves unless it is already in front; an unlisted one enters only when add is
  // set. With the rotation A, B, choosing B gives B, A, while choosing C without add changes
  // nothing.
  if (listed ? rotation_.front() == skill : !add) return;
  bring_to_front(skill);
  rotation_flag_ = true;
}

void normal_ai_t::on_command_pending(const skill_record_t* skill) {
  // Once its command is pending the skill leaves the rotation, and the cleared flag lets the next
  // rebuild shuffle all that remains.
  remove_skill(rotation_, skill);
  rotation_flag_ = false;
}

bool normal_ai_t::try_actions(ai_task_t& task) { return try_listed_skills(task) || try_basic_skill(task); }

std::shared_ptr<commander_t> normal_ai_t::build_command(ai_task_t& task, grid::grid_i before) {
  skill_candidates_t candidates;
  if (auto commander = build_from_listed_skills(task, before, candidates)) return commander;
  return basic_fallback(task, before, candidates);
}

// --- The scripted brain ---

namespace {

constexpr int32_t first_waiting_step = 0, last_waiting_step = 9;
constexpr int32_t last_waiting_cycle_step = 3;  ///< A waiting unit starts over after it.
constexpr int32_t idle_step = 14;               ///< Builds no command, and gives a second action.
constexpr int32_t first_free_step = 10, last_free_step = 17;
constexpr int32_t skip_skills[] = {0x1001008, 0x1001009};
constexpr int32_t guarded_condition = 0x11000108;  ///< Step 16 strikes only while the unit carries it.
constexpr int32_t basic_marker = 0;                ///< Stands for the unit's basic skill in a plan.

/// The skills of each step of the plan.
std::vector<int32_t> plan_for_step(int32_t step, bool guarded) {
  // Steps 3 to 9, and step 16 without the condition, have an empty plan, which leaves only the
  // basic skill to try.
  switch (step) {
    case 0:
    case 13: return {0x1001008, 0x1001009};
    case 1:
    case 14:
    case 15: return {0x1001005};
    case 2: return {0x1001007};
    case 10: return {0x100100A};
    case 11: return {0x100100B};
    case 12: return {0x100110C, basic_marker};
    case 16: return guarded ? std::vector<int32_t>{0x1001007} : std::vector<int32_t>{};
    case 17: return {basic_marker};
    default: return {};
  }
}

}  // namespace

sorel_ai_t::sorel_ai_t(std::weak_ptr<data_t> self, unit::unit_t& unit) : data_t(std::move(self), unit) {}

void sorel_ai_t::begin(automatic_phase_t& phase) {
  data_t::begin(phase);
  // Held weakly, so that the brain does not keep the phase alive; after_command has to lock it.
  phase_ = std::static_pointer_cast<automatic_phase_t>(phase.shared_from_this());
}

void sorel_ai_t::rebuild_plan_if_needed() {
  // Runs before each use of the plan but acts only when the step has changed, so the shuffled
  // order holds for a whole step. A change of mode is likewise noticed only then.
  if (step_ == built_step_) return;
  if (mode == ai_mode::waiting) {
    // Moves the step into the range of the mode: the initial step 10 becomes 0 for a waiting unit,
    // and step 2 becomes 10 for one that is not waiting.
    if (step_ < first_waiting_step || step_ > last_waiting_step) step_ = first_waiting_step;
  } else if (step_ < first_free_step || step_ > last_free_step) {
    step_ = first_free_step;
  }
  built_step_ = step_;
  plan_.clear();
  const bool guarded = unit::has_source(*unit->logical()->passives, guarded_condition);
  for (const int32_t id : plan_for_step(step_, guarded)) {
    const skill_record_t* skill = id == basic_marker ? basic_skill_of(*unit) : find_skill(id);
    if (skill) plan_.push_back(skill);
  }
  if (plan_.size() > 1) shuffle(plan_, random_);
}

const skill_record_t* sorel_ai_t::next_skill() {
  rebuild_plan_if_needed();
  return plan_.empty() ? nullptr : plan_.front();
}

skill_candidates_t sorel_ai_t::skill_candidates() {
  rebuild_plan_if_needed();
  return candidates_in_order(*unit, plan_);
}

bool sorel_ai_t::try_actions(ai_task_t& task) {
  rebuild_plan_if_needed();
  return try_listed_skills(task) || try_basic_skill(task);
}

std::shared_ptr<commander_t> sorel_ai_t::build_command(ai_task_t& task, grid::grid_i before) {
  rebuild_plan_if_needed();
  // Using one of skip_skills in a waiting step sets skip_, and the next visit to step 0 is then
  // passed over once. Those skills thus come up in every other cycle at most.
  if (step_ == first_waiting_step && skip_) {
    skip_ = false;
    return nullptr;
  }
  if (step_ == idle_step) return nullptr;
  skill_candidates_t candidates;
  if (auto commander = build_from_listed_skills(task, before, candidates)) {
    const command_t* command = commander->command();
    const bool skipping = command && std::ranges::find(skip_skills, command->skill_id) != std::end(skip_skills);
    if (step_ >= first_waiting_step && step_ <= last_waiting_step && skipping) skip_ = true;
    return commander;
  }
  // Step 10 goes without the basic skill, as after_command grants another action for it.
  if (step_ == first_free_step) return nullptr;
  return basic_fallback(task, before, candidates);
}

bool sorel_ai_t::after_command() {
  const int32_t step = step_;
  // Waiting steps run 0, 1, 2, 3, 0 and free steps 10 to 17, then 10 again. The old step is kept
  // because the second action depends on the step just finished, 10 or 14.
  step_ = step == last_waiting_cycle_step ? first_waiting_step : step == last_free_step ? first_free_step : step + 1;
  if (step != first_free_step && step != idle_step) return false;
  const std::shared_ptr<automatic_phase_t> phase = phase_.lock();
  if (!phase) return false;
  // Without this the unit would stay at rest and could not use the second action.
  phase->unmark_acted(*unit);
  unit->invalidate_logical(false);
  return true;
}

}  // namespace velmo::battle::phase::automatic
