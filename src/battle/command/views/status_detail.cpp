/*
 * Builds the detail view of one unit and counts the hotspots that a side holds. Activation fills
 * one bundle in a fixed order: the panel comes first, because the skill list is placed by the
 * region that the panel leaves behind. The unit is held weakly, so the view answers at once if it
 * is gone by the time of activation. A refresh swaps the panel alone, and deactivation hands the
 * whole bundle over, which also lets go of the hidden display and the detail unit holder.
 */
#include "base/screen/screen.h"
#include "battle/command/views/view_menu.h"
#include "battle/command/views/views.h"
#include "battle/hud/comment_viewer.h"
#include "battle/hud/text_format.h"
#include "battle/hud/unit_panel.h"
#include "battle/rules/activeinf.h"
#include "battle/rules/element.h"
#include "battle/system/system.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "gamedata/text/text_table.h"

namespace velmo::battle::phase::manual {
namespace {

/// Where a panel whose drawing is centred on the screen lies, in units of the virtual screen.
math::RectF centred_rect(math::Size size) {
  // The frame counts towards the size before centring. On a screen of 800 by 600 a size of 398 by
  // 298 becomes 400 by 300 and gives left 200, top 150, right 600 and bottom 450.
  const math::Vector2 screen = views::screen_size();
  const float width = static_cast<float>(size.width) + views::panel_frame;
  const float height = static_cast<float>(size.height) + views::panel_frame;
  const float left = (screen.x - width) * 0.5f, top = (screen.y - height) * 0.5f;
  return {left, top, left + width, top + height};
}

}  // namespace

// The first value counts hotspots, not cells: a side that owns three, one of them under the cell,
// gets {3, true}. A cell on another side's hotspot leaves the flag false.
std::pair<int32_t, bool> held_hotspots(system_t& system, int32_t side, grid::grid_i cell) {
  int32_t held = 0;
  bool on = false;
  system.territories->for_each([&](territory::territory_t& territory) {
    auto* hotspot = dynamic_cast<territory::hotspot_t*>(&territory);
    if (hotspot && hotspot->state().owner == side) {
      ++held;
      on = on || hotspot->contains(cell);
    }
    // The count needs the whole walk, so the callback gives the same result for a held hotspot as
    // for any other territory.
    return false;
  });
  return {held, on};
}

struct cmd_status_detail_t::impl_t {
  /// What the view shows while it is active.
  struct shown_t {
    std::shared_ptr<system_t::detail_unit_holder_t> holder;
    std::shared_ptr<unit::unit_detail_panel_t> panel;
    // Shared with the comment source, so a new rectangle must be written into this object;
    // replacing the pointer would leave the source with the old one.
    std::shared_ptr<math::RectF> region;
    std::shared_ptr<comment_viewer_t::source_t> comment;
    // One handle for each number over a unit; dropping the bundle drops them together.
    std::vector<std::shared_ptr<void>> affinities;
    std::shared_ptr<void> hud_hidden;
    std::shared_ptr<menu2::CMenu2> menu;
  };

  std::weak_ptr<unit::unit_t> unit;
  shown_t shown;

  void show(cmd_status_detail_t& task);
  void show_panel(system_t& system, unit::unit_t& target);
  void show_affinities(system_t& system, unit::unit_t& target);
  void show_skills(cmd_status_detail_t& task, unit::unit_t& target);
};

// `show_panel` must run before `show_skills`, which dereferences `shown.region`.
void cmd_status_detail_t::impl_t::show(cmd_status_detail_t& task) {
  const std::shared_ptr<unit::unit_t> target = unit.lock();
  if (!target) return;
  system_t& system = *task.system;
  shown.holder = system.set_detail_unit(target);
  shown.hud_hidden = system.hold_hud_hidden();
  show_panel(system, *target);
  show_affinities(system, *target);
  show_skills(task, *target);
}

void cmd_status_detail_t::impl_t::show_panel(system_t& system, unit::unit_t& target) {
  shown.panel = pre_shared::make<unit::unit_detail_panel_t>(system, *target.logical());
  shown.region = std::make_shared<math::RectF>(centred_rect(shown.panel->size()));
  const basic_string_t& description = get_text_list_item(target.unit_id, text_item::short_description);
  // Without a comment viewer the panel shows with no description, and `shown.comment` stays null.
  if (system.comment_viewer) shown.comment = system.comment_viewer->add_source(shown.region, description);
}

// The percentages over the other sides' units: how much more or less the unit's own element does to theirs.
void cmd_status_detail_t::impl_t::show_affinities(system_t& system, unit::unit_t& target) {
  const int32_t element = target.logical()->element;
  shown.affinities.clear();
  system.units->for_each([&](const std::shared_ptr<unit::unit_t>& other) {
    // Units of the target's own side, those out of the battle and immobile objects get no number.
    if (other->side == target.side || other->out != unit::out_state::in_battle ||
        (other->flags & unit::flag::immobile_object)) {
      return;
    }
    const double relation = activeinf::element_relation(element, other->logical()->element);
    // A relation of 0 means no difference between the elements, so the unit stays unmarked.
    if (relation == 0) return;
    if (std::shared_ptr<void> number = other->show_affinity(static_cast<float>(relation))) {
      shown.affinities.push_back(std::move(number));
    }
  });
}

// Beside the panel, the unit's skills with what each costs, and its abilities; each row explains itself in a balloon.
void cmd_status_detail_t::impl_t::show_skills(cmd_status_detail_t& task, unit::unit_t& target) {
  // Skills and abilities are read from this one snapshot, so both lists describe the same state of
  // the unit.
  const std::shared_ptr<unit::logical_t> snapshot = target.logical();
  auto menu = views::make_menu(
      task.while_active([](cmd_status_detail_t& me, menu2::CMenu2&, bool decided, std::optional<menu2::GridT>, bool) {
        decided ? views::play_confirm() : views::play_cancel();
        me.answer();
      }));
  // The handler ignores which cell was decided: a confirm on any row closes the view, just as a
  // cancel does, and only the sound differs.
  menu->Options().decideAnywhere = true;
  menu->SetColumnCount(2);
  // The two lists are the columns of one table, so each push to `names` needs its push to `costs`,
  // blank if need be; otherwise a cost would stand beside the wrong skill.
  std::vector<menu2::CMenu2Item> names, costs;
  for (const unit::skill_t& skill : snapshot->command_list()) {
    // Entries without skill data and basic skills are left out, so a unit with commands can still
    // end up with an empty list.
    if (!skill.skill || skill.skill->has(skill_flag::basic)) continue;
    const basic_string_t description =
        activeinf::describe_effect_list(activeinf::find_activeinf_list(skill.skill->id), true);
    names.push_back(
        views::choice_row(std::string(get_bt_text(skill.skill->id)), skill.skill->id, true, std::string(description)));
    // A cost of 12 is put into the label's format, while a cost of 0 leaves the cell blank.
    costs.push_back(views::text_row(skill.cost > 0 ? format_bt_text(views::text(views::label::skill_cost), {skill.cost})
                                                   : std::string()));
  }
  for (const int32_t id : snapshot->ability_ids()) {
    names.push_back(views::choice_row(std::string(get_bt_text(id)), id, true,
                                      std::string(get_text_list_item(id, text_item::short_description))));
    costs.push_back(views::text_row(""));
  }
  // A placeholder keeps the table at one row when the unit has neither listed skills nor
  // abilities.
  if (names.empty()) {
    names.push_back(views::text_row(views::text(views::label::no_skills)));
    costs.push_back(views::text_row(""));
  }
  menu->SetColumn({menu2::CMenu2Item(views::text(views::label::skills)), std::move(names)}, 0);
  menu->SetColumn({menu2::CMenu2Item(""), std::move(costs)}, 1);
  // The columns must be filled before this, and the menu sized before its width is tested below.
  views::fit_columns(*menu, views::skill_list_rows);

  // Right of the panel, or under it where the screen ends first.
  constexpr float gap = 8;
  const math::RectF panel = *shown.region;
  // The gap is in virtual units and grows with the screen's scale. At scale 1.5 with no offset, a
  // panel from (200, 150) to (600, 450) puts the menu at (912, 225). On a screen 1200 wide a menu
  // of 300 would end at 1212, so it goes to (300, 687) under the panel.
  math::Vector2 position = views::to_menu_point({panel.right + gap, panel.top});
  if (position.x + menu->GetSize().x > static_cast<float>(ScreenWidth)) {
    position = views::to_menu_point({panel.left, panel.bottom + gap});
  }
  menu->SetPosition(position);
  shown.menu = std::move(menu);
}

cmd_status_detail_t::cmd_status_detail_t(std::weak_ptr<cmd_status_detail_t> self, tasked_phase_t& phase,
                                         std::shared_ptr<unit::unit_t> unit, done_t done)
    : view_task_t(std::move(self), phase, std::move(done)), impl_(std::make_unique<impl_t>()) {
  impl_->unit = unit;
}

cmd_status_detail_t::~cmd_status_detail_t() = default;

void cmd_status_detail_t::activate(int32_t) {
  // The unit may be destroyed between the push and the activation, or while the view is inactive.
  // Answering here still runs the callback and finishes the task.
  if (impl_->unit.expired()) {
    answer();
    return;
  }
  impl_->show(*this);
}

void cmd_status_detail_t::deactivate(int32_t argument) {
  // From here `panel` gives null and a refresh returns early, until `activate` fills the bundle
  // again.
  hold(std::make_shared<impl_t::shown_t>(std::exchange(impl_->shown, {})));
  task_t::deactivate(argument);
}

// The panel follows the unit: a fresh one from its new snapshot in place of the old, or the old one once the unit is
// gone.
void cmd_status_detail_t::on_refresh() {
  if (!active() || !impl_->shown.panel) return;
  const std::shared_ptr<unit::unit_detail_panel_t> fresh = impl_->shown.panel->refresh();
  // The same pointer back means that nothing changed, so the region stays as it is.
  if (fresh == impl_->shown.panel) return;
  // The old panel goes to the deferred list rather than being destroyed in the middle of a
  // refresh. The region then takes the new panel's size, while the skill list and the percentages
  // stay as activation made them.
  system->deferred.push_back(std::exchange(impl_->shown.panel, fresh));
  *impl_->shown.region = centred_rect(fresh->size());
}

std::shared_ptr<unit::unit_detail_panel_t> cmd_status_detail_t::panel() const { return impl_->shown.panel; }

}  // namespace velmo::battle::phase::manual
