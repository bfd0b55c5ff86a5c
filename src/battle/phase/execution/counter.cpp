/*
 * Builds the answers to an attack and carries them out one per task. The targets are filtered
 * first, then each one left gets a commander that already holds its single command, area and
 * target point, so no further choice is needed. The task executes that commander from its step
 * function, not from its activation. An empty list means that nobody answers.
 */
#include "battle/phase/execution/counter.h"

#include <algorithm>

#include "battle/phase/commander.h"
#include "battle/phase/execution/action.h"
#include "battle/phase/firing.h"
#include "battle/rules/activeinf.h"
#include "battle/rules/turn_passives.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::phase {
namespace {

// One attack among the skill's effects is enough, whatever else the skill does. An action without
// a skill is no attack.
bool attacks(const skill_record_t* skill) {
  if (!skill) return false;
  const activeinf::activeinf_list_t& effects = activeinf::find_activeinf_list(skill->id);
  return std::ranges::any_of(effects, [](const activeinf::activeinf_ptr& effect) {
    return dynamic_cast<const activeinf::attack_t*>(effect.get()) != nullptr;
  });
}

/// The holder's answer with its basic skill, or null when it cannot reach the attacker or use the skill.
std::shared_ptr<commander_t> answer_of(unit::unit_t& holder, const unit::unit_t& attacker) {
  const skill_record_t* basic = holder.data ? holder.data->basic_skill() : nullptr;
  if (!basic) return nullptr;
  const std::shared_ptr<unit::logical_t> logical = holder.logical();
  const bool allowed =
      basic->has(skill_flag::basic) ? logical->abilities.flagged_allowed : logical->abilities.other_allowed;
  // The cost is worked out for the holder's present state and kept in the command. MP equal to the
  // cost is enough: 12 MP pay for a cost of 12, while 11.5 do not.
  const int32_t cost = compute_rate_amount(*basic, logical.get());
  if (!allowed || logical->vitals.mp < static_cast<float>(cost)) return nullptr;
  const firing_record_t record(build_unit_cell_map(holder), holder, *basic);
  // The reach is measured from where the holder stands now, so a point exists only if the basic
  // skill can take in the attacker's cell without a move.
  const std::optional<grid::grid_i> point = counter_point(record, attacker.get_cell());
  if (!point) return nullptr;

  auto commander = pre_shared::make<commander_t>(holder.shared_from_this(), holder.get_cell());
  command_t command;
  command.skill = basic;
  command.cost = cost;
  command.chance = 1;
  command.usable = true;
  command.skill_id = basic->id;
  commander->commands.push_back(command);
  commander->options[commander_t::skill_option] = 1;
  commander->area = std::make_shared<command_t::area_t>(record);
  commander->target = *point;
  commander->counter = true;
  return commander;
}

}  // namespace

std::vector<std::shared_ptr<commander_t>> counter_commanders(const action_t& action) {
  std::vector<std::shared_ptr<commander_t>> answers;
  unit::unit_t& attacker = *action.actor_unit;
  // An attacker that fell during its own action is not answered, whoever was harmed.
  if (!attacker.logical()->alive || !attacks(action.one.skill)) return answers;
  for (const activeinf::work_ptr& target : action.targets) {
    const std::shared_ptr<unit::unit_t> holder = target ? target->live_unit() : nullptr;
    if (!holder || holder.get() == &attacker || holder->side == attacker.side) continue;
    if (!target->affected || target->polarity != activeinf::polarity::bad) continue;
    if (!activeinf::may_counter(*holder->logical())) continue;
    // A unit can appear among the targets more than once; it still answers once. A holder that
    // could not answer is not in the list, so a further entry of it is tried again.
    const bool answered = std::ranges::any_of(answers, [&](const auto& c) { return c->acting_unit() == holder; });
    if (answered) continue;
    if (auto answer = answer_of(*holder, attacker)) answers.push_back(std::move(answer));
  }
  return answers;
}

counter_task_t::counter_task_t(std::weak_ptr<counter_task_t> self, tasked_phase_t& phase,
                               std::shared_ptr<commander_t> commander)
    : task_t(phase), self_(std::move(self)), commander_(std::move(commander)) {}

void counter_task_t::activate(int32_t argument) {
  // The answer goes on in the next step, so that it never runs inside the call that pushed or uncovered it.
  argument_ = argument;
  // Each activation renews the argument and the request, but the task joins the advancers only the
  // first time, or it would be advanced twice in a step.
  pending_ = true;
  if (registered_) return;
  registered_ = true;
  if (const std::shared_ptr<counter_task_t> self = self_.lock()) system->advancers.add(self);
}

void counter_task_t::advance(const core::step_input_t& step) {
  if (done_ || !pending_ || !active() || !step.running) return;
  pending_ = false;
  // The request is cleared before the call, so a commander that answers false is not tried again
  // in the next step: the task stays unfinished until another activation sets the request.
  if (!commander_->execute(*phase, argument_)) return;
  done_ = true;
  finish(0);
}

}  // namespace velmo::battle::phase
