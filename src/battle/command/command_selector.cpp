#include "battle/command/command_selector.h"

#include "battle/command/command_runner.h"
#include "battle/command/destination_selector.h"
#include "battle/command/developer_menu.h"
#include "battle/command/manual_phase.h"
#include "battle/command/text_ids.h"
#include "battle/devtools/map_viewer.h"
#include "battle/hud/text_format.h"
#include "battle/phase/commander.h"
#include "battle/staging/recipes.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "gamedata/text/text_table.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::phase::manual {

command_selector_t::command_selector_t(std::weak_ptr<command_selector_t> self, manual_phase_t& phase,
                                       const std::shared_ptr<unit::unit_t>& unit, grid::grid_i origin,
                                       int32_t origin_facing)
    : menu_task_t(std::move(self), phase),
      phase_(&phase),
      unit_(unit),
      origin_(origin),
      origin_facing_(origin_facing) {}

std::vector<menu_entry_t> command_selector_t::entries() {
  skills_.clear();
  std::vector<menu_entry_t> rows;
  const std::shared_ptr<unit::unit_t> unit = unit_.lock();
  if (!unit) return rows;
  for (const unit::skill_t& skill : unit->logical()->command_list()) {
    if (!skill.skill || !skill.usable) continue;
    skills_.push_back(skill);
    const basic_string_t& name = get_bt_text(skill.skill->id);
    const basic_string_t label = skill.cost == 0
                                     ? name
                                     : basic_string_t(format_bt_text(get_bt_text_entry(text_id::skill_with_cost).view(),
                                                                     {name.view(), skill.cost}));
    rows.push_back({label, static_cast<intptr_t>(skills_.size())});
  }
  rows.push_back({label_text(text_id::wait), wait_value});
  if (developer::command_flag) rows.push_back({label_text(text_id::developer), developer_value});
  return rows;
}

void command_selector_t::on_decide(intptr_t value) {
  const std::shared_ptr<unit::unit_t> unit = unit_.lock();
  if (!unit) return;
  if (value == wait_value) {
    run_wait(*phase_, *unit, origin_);
  } else if (value == developer_value) {
    phase_->push_task(pre_shared::make<developer_menu_t>(*phase_, unit), 0);
  } else if (value >= 1 && static_cast<size_t>(value) <= skills_.size()) {
    phase_->push_task(
        pre_shared::make<destination_selector_t>(*phase_, unit, skills_[static_cast<size_t>(value) - 1], origin_), 0);
  }
}

void command_selector_t::on_cancel() {
  const auto alive = keep();
  if (const std::shared_ptr<unit::unit_t> unit = unit_.lock(); unit && unit->get_cell() != origin_) {
    unit->home = origin_;
    unit->invalidate_logical(true);
    if (motion::container_t* motions = unit->motions()) {
      motion::push_repos(*motions, motions->joined(), origin_, origin_facing_);
    }
    phase_->focus(*unit);
  }
  finish(0);
}

void run_wait(manual_phase_t& phase, unit::unit_t& unit, grid::grid_i origin) {
  auto commander = pre_shared::make<commander_t>(unit.shared_from_this(), origin);
  commander->options[commander_t::skill_option] = 1;
  commander->options[commander_t::wait_option] = 1;
  phase.push_task(pre_shared::make<command_runner_t>(phase, commander), 0);
}

}  // namespace velmo::battle::phase::manual
