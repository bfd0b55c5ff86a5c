#include <algorithm>
#include <cmath>

#include <fmt/printf.h>

#include "base/screen/screen.h"
#include "battle/command/cancel_input.h"
#include "battle/command/views/view_menu.h"
#include "battle/command/views/views.h"
#include "battle/grid/cursor_store.h"
#include "battle/grid/grid.h"
#include "battle/grid/grid_changer.h"
#include "battle/hud/comment_viewer.h"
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

/// The virtual screen's size, as the panels count it.
math::Vector2 screen_size() {
  return {static_cast<float>(std::nearbyint(ScreenWidth / ScreenScale)),
          static_cast<float>(std::nearbyint(ScreenHeight / ScreenScale))};
}

/// Where a panel whose drawing is centred on the screen lies, in units of the virtual screen.
math::RectF centred_rect(math::Size size) {
  const math::Vector2 screen = screen_size();
  const float width = static_cast<float>(size.width) + 2, height = static_cast<float>(size.height) + 2;
  const float left = (screen.x - width) * 0.5f, top = (screen.y - height) * 0.5f;
  return {left, top, left + width, top + height};
}

/// The status panel lies in the screen's lower left corner, clear of the money display at the upper right.
constexpr float corner_margin = 12;

void place_in_corner(unit::unit_panel_t& panel) {
  const math::Vector2 screen = screen_size();
  const math::Size size = panel.size();
  auto& placement = panel.drawing().placement;
  placement.x = -screen.x * 0.5 + corner_margin + (size.width + 2.0) * 0.5;
  placement.y = screen.y * 0.5 - corner_margin - (size.height + 2.0) * 0.5;
  placement.alpha = 1.0;
}

}  // namespace

std::pair<int32_t, bool> held_hotspots(system_t& system, int32_t side, grid::grid_i cell) {
  int32_t held = 0;
  bool on = false;
  system.territories->for_each([&](territory::territory_t& territory) {
    auto* hotspot = dynamic_cast<territory::hotspot_t*>(&territory);
    if (hotspot && hotspot->state().owner == side) {
      ++held;
      on = on || hotspot->contains(cell);
    }
    return false;
  });
  return {held, on};
}

// --- The detail view ---

struct cmd_status_detail_t::impl_t {
  /// What the view shows while it is active.
  struct shown_t {
    std::shared_ptr<system_t::detail_unit_holder_t> holder;
    std::shared_ptr<unit::unit_detail_panel_t> panel;
    std::shared_ptr<math::RectF> region;
    std::shared_ptr<comment_viewer_t::source_t> comment;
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
  if (system.comment_viewer) shown.comment = system.comment_viewer->add_source(shown.region, description);
}

// The percentages over the other sides' units: how much more or less the unit's own element does to theirs.
void cmd_status_detail_t::impl_t::show_affinities(system_t& system, unit::unit_t& target) {
  const int32_t element = target.logical()->element;
  shown.affinities.clear();
  system.units->for_each([&](const std::shared_ptr<unit::unit_t>& other) {
    if (other->side == target.side || other->out != unit::out_state::in_battle ||
        (other->flags & unit::flag::immobile_object)) {
      return;
    }
    const double relation = activeinf::element_relation(element, other->logical()->element);
    if (relation == 0) return;
    if (std::shared_ptr<void> number = other->show_affinity(static_cast<float>(relation))) {
      shown.affinities.push_back(std::move(number));
    }
  });
}

// Beside the panel, the unit's skills with what each costs, and its abilities; each row explains itself in a balloon.
void cmd_status_detail_t::impl_t::show_skills(cmd_status_detail_t& task, unit::unit_t& target) {
  const std::shared_ptr<unit::logical_t> snapshot = target.logical();
  auto menu = views::make_menu(
      task.while_active([](cmd_status_detail_t& me, menu2::CMenu2&, bool decided, std::optional<menu2::GridT>, bool) {
        decided ? views::play_confirm() : views::play_cancel();
        me.answer();
      }));
  menu->Options().decideAnywhere = true;
  menu->SetColumnCount(2);
  std::vector<menu2::CMenu2Item> names, costs;
  for (const unit::skill_t& skill : snapshot->command_list()) {
    if (!skill.skill || skill.skill->has(skill_flag::basic)) continue;
    const basic_string_t description =
        activeinf::describe_effect_list(activeinf::find_activeinf_list(skill.skill->id), true);
    names.push_back(
        views::choice_row(std::string(get_bt_text(skill.skill->id)), skill.skill->id, true, std::string(description)));
    costs.push_back(views::text_row(skill.cost > 0 ? fmt::sprintf(views::text(views::label::skill_cost), skill.cost)
                                                   : std::string()));
  }
  for (const int32_t id : snapshot->ability_ids()) {
    names.push_back(views::choice_row(std::string(get_bt_text(id)), id, true,
                                      std::string(get_text_list_item(id, text_item::short_description))));
    costs.push_back(views::text_row(""));
  }
  if (names.empty()) {
    names.push_back(views::text_row(views::text(views::label::no_skills)));
    costs.push_back(views::text_row(""));
  }
  menu->SetColumn({menu2::CMenu2Item(views::text(views::label::skills)), std::move(names)}, 0);
  menu->SetColumn({menu2::CMenu2Item(""), std::move(costs)}, 1);
  views::fit_columns(*menu, 10);

  // Right of the panel, or under it where the screen ends first.
  constexpr float gap = 8;
  const math::RectF panel = *shown.region;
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
  if (impl_->unit.expired()) {
    answer();
    return;
  }
  impl_->show(*this);
}

void cmd_status_detail_t::deactivate(int32_t argument) {
  hold(std::make_shared<impl_t::shown_t>(std::exchange(impl_->shown, {})));
  task_t::deactivate(argument);
}

// The panel follows the unit: a fresh one from its new snapshot in place of the old, or the old one once the unit is
// gone.
void cmd_status_detail_t::on_refresh() {
  if (!active() || !impl_->shown.panel) return;
  const std::shared_ptr<unit::unit_detail_panel_t> fresh = impl_->shown.panel->refresh();
  if (fresh == impl_->shown.panel) return;
  system->deferred.push_back(std::exchange(impl_->shown.panel, fresh));
  *impl_->shown.region = centred_rect(fresh->size());
}

std::shared_ptr<unit::unit_detail_panel_t> cmd_status_detail_t::panel() const { return impl_->shown.panel; }

// --- The status view ---

struct cmd_status_t::impl_t {
  /// Polls the cursor, since the store tells only one listener and that is the command phase's.
  class follower_t : public advancer::node_t {
   public:
    explicit follower_t(std::weak_ptr<cmd_status_t> owner) : owner_(std::move(owner)) {}
    void advance(const core::step_input_t&) override {
      if (const std::shared_ptr<cmd_status_t> task = owner_.lock(); task && task->active()) task->impl_->follow();
    }

   private:
    std::weak_ptr<cmd_status_t> owner_;
  };

  struct shown_t {
    std::shared_ptr<grid::tmp_cursor_store_t> store;
    std::shared_ptr<void> cursor_shown;
    std::shared_ptr<grid::grid_changer_t> changer;
    std::shared_ptr<grid::grid_selector_t> selector;
    std::shared_ptr<void> cancel;
    std::shared_ptr<follower_t> follower;
    std::shared_ptr<unit::unit_panel_t> panel;
  };

  system_t* system = nullptr;
  shown_t shown;
  std::weak_ptr<unit::unit_t> unit;
  std::weak_ptr<unit::logical_t> shown_snapshot;

  void show(cmd_status_t& task);
  void follow();
  void select(cmd_status_t& task, grid::grid_i cell);
};

void cmd_status_t::impl_t::show(cmd_status_t& task) {
  system = task.system;
  std::shared_ptr<grid::tmp_cursor_store_t> store = system->cursor_store_ref.lock();
  shown.store = system->cursor_store(store);
  shown.cursor_shown = shown.store->show();
  shown.changer = system->make_grid_changer(shown.store);
  shown.selector = system->make_grid_selector(
      shown.store, [](grid::grid_i cell, grid::grid_selector_t::device_t) { return grid::is_inside(cell); },
      task.while_active(
          [](cmd_status_t& me, grid::grid_i cell, grid::grid_selector_t::device_t) { me.impl_->select(me, cell); }),
      [](grid::grid_selector_t::device_t) { return false; });
  shown.cancel = cancel_input(*system, task.while_active([](cmd_status_t& me, const grid::grid_i*) {
    views::play_cancel();
    me.answer();
  }));
  shown.follower = std::make_shared<follower_t>(task.weak_self());
  system->advancers.add(shown.follower);
  unit.reset();
  shown_snapshot.reset();
  follow();
}

// A new panel when another unit comes under the cursor, or the same unit has changed.
void cmd_status_t::impl_t::follow() {
  if (!shown.store) return;
  const std::shared_ptr<unit::unit_t> under = views::unit_at(*system, shown.store->cell());
  const std::shared_ptr<unit::logical_t> snapshot = under ? under->logical() : nullptr;
  if (under == unit.lock() && snapshot == shown_snapshot.lock() && (shown.panel != nullptr) == (under != nullptr)) {
    return;
  }
  unit = under;
  shown_snapshot = snapshot;
  if (shown.panel) system->deferred.push_back(std::move(shown.panel));
  if (!under) return;
  shown.panel = pre_shared::make<unit::unit_panel_t>(*system, *snapshot);
  place_in_corner(*shown.panel);
}

void cmd_status_t::impl_t::select(cmd_status_t& task, grid::grid_i cell) {
  const std::shared_ptr<unit::unit_t> target = views::unit_at(*system, cell);
  if (!target) {
    views::play_refusal();
    return;
  }
  views::play_confirm();
  task.phase->push_task(pre_shared::make<cmd_status_detail_t>(*task.phase, target, nullptr), 0);
}

cmd_status_t::cmd_status_t(std::weak_ptr<cmd_status_t> self, tasked_phase_t& phase, done_t done)
    : view_task_t(std::move(self), phase, std::move(done)), impl_(std::make_unique<impl_t>()) {}

cmd_status_t::~cmd_status_t() = default;

void cmd_status_t::activate(int32_t) { impl_->show(*this); }

void cmd_status_t::deactivate(int32_t argument) {
  hold(std::make_shared<impl_t::shown_t>(std::exchange(impl_->shown, {})));
  task_t::deactivate(argument);
}

void cmd_status_t::on_refresh() {
  if (active()) impl_->follow();
}

std::shared_ptr<unit::unit_t> cmd_status_t::shown_unit() const {
  return impl_->shown.panel ? impl_->unit.lock() : nullptr;
}

std::shared_ptr<unit::unit_panel_t> cmd_status_t::panel() const { return impl_->shown.panel; }

}  // namespace velmo::battle::phase::manual
