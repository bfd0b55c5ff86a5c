/*
 * Offers a moved unit its actions and turns the chosen value into the next task on the phase's
 * stack. Skills and items both lead to the destination selector, an item by way of the item
 * chooser, while waiting goes straight to a command runner. The menu's values are tied to the list
 * of skills, so building the rows and deciding must agree on the numbering. Cancelling puts the
 * unit back on its origin cell before the task finishes.
 */
#include "battle/command/command_selector.h"

#include <algorithm>

#include "battle/command/command_runner.h"
#include "battle/command/destination_selector.h"
#include "battle/command/developer_menu.h"
#include "battle/command/manual_phase.h"
#include "battle/command/text_ids.h"
#include "battle/command/views/views.h"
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
  // Rebuilt together with the rows, since their values index this list.
  skills_.clear();
  std::vector<menu_entry_t> rows;
  const std::shared_ptr<unit::unit_t> unit = unit_.lock();
  if (!unit) return rows;
  // Tells whether a skill's id is also the id of an item that the unit carries.
  const auto carried = [&](int32_t id) {
    return std::ranges::any_of(unit->items.entries(), [&](const auto& entry) { return entry.item_id == id; });
  };
  // One snapshot serves the whole loop, so the list and the reasons for refusal come from the same
  // state.
  const std::shared_ptr<unit::logical_t> snapshot = unit->logical();
  for (const unit::skill_t& skill : snapshot->command_list()) {
    if (!skill.skill || carried(skill.skill->id)) continue;
    skills_.push_back(skill);
    const basic_string_t& name = get_bt_text(skill.skill->id);
    // A skill without cost shows its bare name; otherwise name and cost are put into the battle
    // text's format.
    const basic_string_t label = skill.cost == 0
                                     ? name
                                     : basic_string_t(format_bt_text(get_bt_text_entry(text_id::skill_with_cost).view(),
                                                                     {name.view(), skill.cost}));
    // Taken after the push, so the first skill gets 1. That leaves 0 to captions and the negative
    // numbers to the fixed entries.
    menu_entry_t row{label, static_cast<intptr_t>(skills_.size())};
    if (!skill.usable) {
      // If the unit may use the skill and it is still not usable, the reason given is too little
      // MP; otherwise the skill is forbidden.
      row.refusal = label_text(snapshot->may_use(*skill.skill) ? text_id::too_little_mp : text_id::skill_forbidden);
    }
    rows.push_back(std::move(row));
  }
  if (!unit->items.entries().empty()) rows.push_back({label_text(text_id::items), items_value});
  if (is_dismissable(*unit)) rows.push_back({label_text(text_id::send_back), send_back_value});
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
  } else if (value == items_value) {
    // The chooser's callback must not keep this menu alive, nor call it once it is gone.
    const std::weak_ptr<command_selector_t> weak = std::static_pointer_cast<command_selector_t>(keep());
    phase_->push_task(pre_shared::make<cmd_item_chooser_t>(*phase_, unit,
                                                           [weak](int32_t item_id) {
                                                             if (const auto task = weak.lock()) task->use_item(item_id);
                                                           }),
                      0);
  } else if (value == send_back_value) {
    manual_phase_t* phase = phase_;
    phase_->push_task(pre_shared::make<cmd_dismiss_t>(*phase_, unit,
                                                      [phase](bool dismissed) {
                                                        // On false nothing happens here, and the unit keeps
                                                        // its turn.
                                                        if (dismissed) phase->resume_base_task(0);
                                                      }),
                      0);
  } else if (value >= 1 && static_cast<size_t>(value) <= skills_.size()) {
    // Value 3 picks skills_[2]; a value outside 1 to the list's size was ruled out above.
    aim(skills_[static_cast<size_t>(value) - 1]);
  }
}

void command_selector_t::aim(const unit::skill_t& skill, int32_t item_id) {
  if (const std::shared_ptr<unit::unit_t> unit = unit_.lock()) {
    // The origin goes along because the command must know where the unit stood before its move,
    // not just where it stands now.
    phase_->push_task(pre_shared::make<destination_selector_t>(*phase_, unit, skill, origin_, item_id), 0);
  }
}

void command_selector_t::use_item(int32_t item_id) {
  const std::shared_ptr<unit::unit_t> unit = unit_.lock();
  // An id of 0 stands for no item, as it does in the destination selector.
  if (!unit || item_id == 0) return;
  if (const std::optional<unit::skill_t> skill = usable_item_skill(*unit, item_id)) aim(*skill, item_id);
}

void command_selector_t::on_cancel() {
  const auto alive = keep();
  // A unit that is still on its origin cell has nothing to undo, and the task just finishes.
  if (const std::shared_ptr<unit::unit_t> unit = unit_.lock(); unit && unit->get_cell() != origin_) {
    unit->home = origin_;
    // Invalidated after home has changed, so that what is worked out next starts from the origin
    // cell.
    unit->invalidate_logical(true);
    if (motion::container_t* motions = unit->motions()) {
      // Setting home does not turn the unit; the motion carries the old cell and the old facing.
      motion::push_repos(*motions, motions->joined(), origin_, origin_facing_);
    }
    phase_->focus(*unit);
  }
  finish(0);
}

void run_wait(manual_phase_t& phase, unit::unit_t& unit, grid::grid_i origin) {
  // The pack names no command, which is what makes it a wait; before and target are both the
  // origin cell.
  const command_t::pack_t pack{.unit = unit.shared_from_this(), .before = origin, .target = origin};
  // Without a commander nothing is pushed and the menu stays as it is.
  if (const std::shared_ptr<commander_t> commander = make_commander(pack)) {
    phase.push_task(pre_shared::make<command_runner_t>(phase, commander), 0);
  }
}

}  // namespace velmo::battle::phase::manual
