/*
 * Shows a unit's items as a menu and answers with the id of the chosen one, or with 0 on cancel or
 * when the unit is gone. The rows are built anew at each activation, and usable_item_skill decides
 * which of the carried items can be chosen. The cursor's row outlives the menu in impl_t, so the
 * chooser opens again where the player left it.
 */
#include "battle/command/views/view_menu.h"
#include "battle/command/views/views.h"
#include "battle/phase/execution/item_use.h"
#include "battle/rules/activeinf.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "gamedata/rules/skills.h"
#include "gamedata/text/text_table.h"

namespace velmo::battle::phase::manual {
namespace {

/// The carried items in their order, each explaining itself in a balloon; those beyond what the unit can carry are only
/// in its bag, and cannot be used.
std::vector<menu2::CMenu2Item> item_rows(unit::unit_t& owner) {
  std::vector<menu2::CMenu2Item> rows;
  const std::vector<unit::item_list_t::entry_t>& entries = owner.items.entries();
  for (size_t index = 0; index < entries.size(); ++index) {
    const int32_t id = entries[index].item_id;
    // With a capacity of 4, entries 0 to 3 are carried and those from 4 on lie in the bag.
    const bool carried = index < owner.items.capacity();
    const std::optional<command_t> use = item_command(owner, id);
    // An item with a command is described by its effects even while it cannot be used; one without
    // falls back to its short text.
    const basic_string_t description =
        use ? activeinf::describe_effect_list(activeinf::find_activeinf_list(use->skill_id), true)
            : get_text_list_item(id, text_item::short_description);
    const bool usable = carried && usable_item_skill(owner, id);
    rows.push_back(views::choice_row(get_bt_text(id), id, usable, description));
  }
  // Without this row an empty list would show nothing below its heading.
  if (rows.empty()) rows.push_back(views::text_row(views::text(views::label::carries_nothing)));
  return rows;
}

}  // namespace

std::optional<unit::skill_t> usable_item_skill(unit::unit_t& unit, int32_t item_id) {
  const std::optional<command_t> use = item_command(unit, item_id);
  if (!use || !use->usable) return std::nullopt;
  // Copies just the skill_t part; the rest of the command is dropped.
  return static_cast<const unit::skill_t&>(*use);
}

struct cmd_item_chooser_t::impl_t {
  std::weak_ptr<unit::unit_t> unit;
  int32_t cursor_row = 0;
};

cmd_item_chooser_t::cmd_item_chooser_t(std::weak_ptr<cmd_item_chooser_t> self, tasked_phase_t& phase,
                                       std::shared_ptr<unit::unit_t> unit, done_t done)
    : view_task_t(std::move(self), phase, std::move(done)), impl_(std::make_unique<impl_t>()) {
  impl_->unit = unit;
}

// Defined here because deleting impl_ needs the complete impl_t.
cmd_item_chooser_t::~cmd_item_chooser_t() = default;

void cmd_item_chooser_t::activate(int32_t) {
  const std::shared_ptr<unit::unit_t> owner = impl_->unit.lock();
  if (!owner) {
    answer(0);
    return;
  }
  auto menu = views::make_menu(
      while_active([](cmd_item_chooser_t& me, menu2::CMenu2& m, bool decided, std::optional<menu2::GridT> cell, bool) {
        // Item stays null on a cancel, which answers 0 below. A decision that hits no item is
        // ignored and leaves the menu open.
        const menu2::CMenu2Item* item = decided && cell ? m.GetItem(*cell) : nullptr;
        if (decided && !item) return;
        item ? views::play_confirm() : views::play_cancel();
        // Stored for a cancel as well, and before the answer, which may end the task.
        if (cell) me.impl_->cursor_row = cell->row;
        me.answer(item ? static_cast<int32_t>(item->value) : 0);
      }));
  menu->SetColumnCount(1);
  menu->SetColumn({menu2::CMenu2Item(views::text(views::label::use_which)), item_rows(*owner)}, 0);
  views::fit_columns(*menu, views::chooser_rows);
  menu->SetCursor({0, impl_->cursor_row});
  hold(std::move(menu));
  hold(views::quiet_comments(*system));
}

}  // namespace velmo::battle::phase::manual
