#include "gamedata/tables/items.h"
#include "battle/command/views/view_menu.h"
#include "battle/command/views/views.h"
#include "battle/rules/activeinf.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "gamedata/rules/skills.h"
#include "gamedata/text/text_table.h"

namespace velmo::battle::phase::manual {
namespace {

/// An item is used as the skill of its own id; only the kind of items that are skills has one.
const skill_record_t* skill_of_item(int32_t item_id) {
  const bt_item_t* item = find_item_info(item_id);
  return item && item->kind == item_kind_t::skill ? find_skill(item_id) : nullptr;
}

/// The carried items in their order, each explaining itself in a balloon; those beyond what the unit can carry are only
/// in its bag, and cannot be used.
std::vector<menu2::CMenu2Item> item_rows(unit::unit_t& owner) {
  std::vector<menu2::CMenu2Item> rows;
  const std::vector<unit::item_list_t::entry_t>& entries = owner.items.entries();
  for (size_t index = 0; index < entries.size(); ++index) {
    const int32_t id = entries[index].item_id;
    const bool carried = index < owner.items.capacity();
    const basic_string_t description = skill_of_item(id)
                                           ? activeinf::describe_effect_list(activeinf::find_activeinf_list(id), true)
                                           : get_text_list_item(id, text_item::short_description);
    const bool usable = carried && usable_item_skill(owner, id);
    rows.push_back(views::choice_row(get_bt_text(id), id, usable, description));
  }
  if (rows.empty()) rows.push_back(views::text_row(views::text(views::label::carries_nothing)));
  return rows;
}

}  // namespace

std::optional<unit::skill_t> usable_item_skill(unit::unit_t& unit, int32_t item_id) {
  const skill_record_t* record = skill_of_item(item_id);
  if (!record) return std::nullopt;
  const std::shared_ptr<unit::logical_t> snapshot = unit.logical();
  for (const unit::skill_t& listed : snapshot->command_list()) {
    if (listed.skill == record) return listed.usable ? std::optional(listed) : std::nullopt;
  }
  // An item that gives no skill of its own now is used at no cost.
  if (!snapshot->may_use(*record)) return std::nullopt;
  unit::skill_t skill;
  skill.skill = record;
  skill.usable = true;
  return skill;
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

cmd_item_chooser_t::~cmd_item_chooser_t() = default;

void cmd_item_chooser_t::activate(int32_t) {
  const std::shared_ptr<unit::unit_t> owner = impl_->unit.lock();
  if (!owner) {
    answer(0);
    return;
  }
  auto menu = views::make_menu(
      while_active([](cmd_item_chooser_t& me, menu2::CMenu2& m, bool decided, std::optional<menu2::GridT> cell, bool) {
        const menu2::CMenu2Item* item = decided && cell ? m.GetItem(*cell) : nullptr;
        if (decided && !item) return;
        item ? views::play_confirm() : views::play_cancel();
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
