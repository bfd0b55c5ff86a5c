#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include <fmt/printf.h>

#include "battle/command/cancel_input.h"
#include "battle/command/text_ids.h"
#include "battle/command/views/view_menu.h"
#include "battle/command/views/views.h"
#include "battle/grid/cursor_store.h"
#include "battle/grid/grid.h"
#include "battle/grid/grid_changer.h"
#include "battle/grid/panels/show_panels.h"
#include "battle/hud/text_format.h"
#include "battle/phase/unit_result.h"
#include "battle/system/system.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "gamedata/text/text_table.h"

namespace velmo::battle::phase::manual {
namespace {

/// The cells offered for a call, shown in the colour of the player's side.
constexpr uint32_t call_cells_colour = 0x803070FF;
/// How long a dismissed unit takes to go.
constexpr double dismiss_seconds = 0.5;
/// The panel's level label, "Lv %d".
constexpr int32_t level_label = 0x31;

/// A unit came or went: the spots that follow units gather again, and every unit and task sees the new field.
void field_changed(tasked_phase_t& phase) {
  ++phase.system->territories->generation;
  phase.system->territories->dirty = true;
  phase.refresh(true);
}

bool is_standing(unit::unit_t& unit) {
  return unit.out == unit::out_state::in_battle && !(unit.flags & unit::flag::immobile_object) && unit.logical()->alive;
}

/// A roster entry as the chooser offers it.
struct offer_t {
  system_t::roster_entry_t entry;
  const bt_race_t* race = nullptr;
  int32_t level = 0;
  summon_cost_t cost;
  bool on_field = false;  ///< It is in the battle already, or cannot be made.
  bool affordable = false;
  std::vector<grid::grid_i> cells;

  bool callable() const { return !on_field && affordable && !cells.empty(); }
};

/// The level at which the entry would join: a party character's own, else the roster's, else the one that making its
/// data picks.
int32_t call_level(system_t& system, const system_t::roster_entry_t& entry, const bt_race_t& race) {
  if (race.is_main() && !system.placed_party.contains(entry.unit_id)) {
    if (const unit_dat_ptr data = system.user_data()->unit_of(entry.unit_id)) return data->level();
  }
  if (entry.level >= 1) return entry.level;
  return system.variant ? system.user_data()->max_map_level() : std::max(race.initial_level, 1);
}

/// Where a unit of the race may be called to: a free cell beside a unit of the player's side that stands in the
/// battle, or a free cell of a hotspot that the side holds.
std::vector<grid::grid_i> call_cells(system_t& system, const bt_race_t& race) {
  std::vector<grid::grid_i> cells;
  system.units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    if (unit->side != unit::side::player || !is_standing(*unit)) return;
    for (const grid::grid_i step : grid::neighbour_steps) cells.push_back(unit->get_cell() + step);
  });
  system.territories->for_each([&](territory::territory_t& territory) {
    auto* hotspot = dynamic_cast<territory::hotspot_t*>(&territory);
    if (hotspot && hotspot->state().owner == unit::side::player) {
      hotspot->any_cell([&](grid::grid_i cell) {
        cells.push_back(cell);
        return false;
      });
    }
    return false;
  });
  std::ranges::sort(cells);
  cells.erase(std::ranges::unique(cells).begin(), cells.end());
  std::erase_if(cells, [&](grid::grid_i cell) { return !system.can_stand(cell, &race); });
  return cells;
}

std::vector<offer_t> roster_offers(system_t& system) {
  std::vector<system_t::callable_t> roster;
  system.callable_roster(roster);
  const auto [miasma, maximum] = system.get_miasma();
  const int32_t money = system.get_money();
  std::vector<offer_t> offers;
  for (const system_t::callable_t& callable : roster) {
    offer_t& offer = offers.emplace_back();
    offer.entry = callable.entry;
    offer.race = find_race_info(callable.entry.unit_id, pc_level_key);
    // The roster marks an entry that is on the field already; an entry without a race cannot be made at all.
    offer.on_field = callable.available || !offer.race;
    if (!offer.race) continue;
    offer.level = call_level(system, callable.entry, *offer.race);
    offer.cost = unit_miasma_reward(*offer.race, offer.level);
    offer.affordable = offer.cost.miasma <= static_cast<int32_t>(miasma) && offer.cost.money <= money;
    if (!offer.on_field) offer.cells = call_cells(system, *offer.race);
  }
  return offers;
}

/// Why an entry cannot be called, for its balloon.
std::string refusal(const offer_t& offer) {
  if (offer.on_field) return views::text(views::label::on_field);
  if (!offer.affordable) return views::text(views::label::too_dear);
  if (offer.cells.empty()) return views::text(views::label::no_room);
  return {};
}

/// The roster's columns: the unit, its level, and what calling it costs in miasma and in money, right-aligned.
constexpr size_t roster_columns = 4;
constexpr size_t first_cost_column = 2;

std::array<menu2::Column, roster_columns> roster_table(const std::vector<offer_t>& offers) {
  const auto right = [](std::string label) {
    menu2::CMenu2Item header(label);
    header.flags |= menu2::cell_flag::align_right;
    return header;
  };
  std::array<menu2::Column, roster_columns> table = {{{menu2::CMenu2Item(views::text(views::label::call_whom)), {}},
                                                      {menu2::CMenu2Item(""), {}},
                                                      {right(views::text(views::label::miasma)), {}},
                                                      {right(views::text(views::label::money)), {}}}};
  for (size_t index = 0; index < offers.size(); ++index) {
    const offer_t& offer = offers[index];
    const std::string balloon = refusal(offer);
    const std::string labels[roster_columns] = {
        std::string(get_bt_text(offer.entry.unit_id)),
        offer.race ? format_bt_text(views::text(level_label), {offer.level}) : std::string(),
        offer.race ? fmt::sprintf("%d", offer.cost.miasma) : std::string(),
        offer.race ? fmt::sprintf("%d", offer.cost.money) : std::string(),
    };
    for (size_t column = 0; column < roster_columns; ++column) {
      menu2::CMenu2Item item =
          views::choice_row(labels[column], static_cast<intptr_t>(index), offer.callable(), balloon);
      if (column >= first_cost_column) item.flags |= menu2::cell_flag::align_right;
      table[column].rows.push_back(std::move(item));
    }
  }
  if (offers.empty()) table[0].rows.push_back(views::text_row(views::text(views::label::nobody_to_call)));
  return table;
}

/// The facing of the side's unit nearest to the cell, so that the newcomer looks the way its friends do.
int32_t side_facing(system_t& system, grid::grid_i cell) {
  int32_t facing = 0;
  int32_t best = std::numeric_limits<int32_t>::max();
  system.units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    if (unit->side != unit::side::player || !is_standing(*unit)) return;
    const grid::grid_i at = unit->get_cell();
    const int32_t distance = std::abs(at.x - cell.x) + std::abs(at.y - cell.y);
    if (distance < best) {
      best = distance;
      facing = unit->facing;
    }
  });
  return facing;
}

}  // namespace

// --- The summoning chooser ---

struct workers_selector_t::impl_t {
  struct shown_t {
    std::shared_ptr<menu2::CMenu2> menu;
    std::shared_ptr<void> quiet;
    std::shared_ptr<grid::tmp_cursor_store_t> store;
    std::shared_ptr<void> cursor_shown;
    std::shared_ptr<grid::grid_changer_t> changer;
    std::shared_ptr<grid::grid_selector_t> selector;
    std::shared_ptr<void> cancel;
    grid::panel_handle_t panels;
    std::shared_ptr<void> lines;
  };

  explicit impl_t(workers_selector_t& task) : task(task), system(task.system) {}

  workers_selector_t& task;
  system_t* const system;
  std::vector<offer_t> offers;
  int32_t chosen = -1;  ///< The offer whose cell is being chosen.
  int32_t cursor_row = 0;
  shown_t shown;

  void show_roster();
  void show_cells();
  void call(grid::grid_i cell);
  /// Puts away what the chooser shows now; it goes at the core's next step.
  void put_away();
};

void workers_selector_t::impl_t::put_away() {
  system->deferred.push_back(std::make_shared<shown_t>(std::exchange(shown, {})));
}

void workers_selector_t::impl_t::show_roster() {
  put_away();
  chosen = -1;
  offers = roster_offers(*system);
  auto menu = views::make_menu(task.while_active(
      [](workers_selector_t& me, menu2::CMenu2& m, bool decided, std::optional<menu2::GridT> cell, bool) {
        impl_t& impl = *me.impl_;
        if (!decided) {
          views::play_cancel();
          me.answer(nullptr);
          return;
        }
        const menu2::CMenu2Item* item = cell ? m.GetItem({0, cell->row}) : nullptr;
        // A click may land on a unit that cannot be called, which has no cell to stand on.
        if (!item || item->Has(menu2::cell_flag::unselectable)) return;
        views::play_confirm();
        impl.chosen = static_cast<int32_t>(item->value);
        impl.cursor_row = cell->row;
        impl.show_cells();
      }));
  std::array<menu2::Column, roster_columns> table = roster_table(offers);
  menu->SetColumnCount(roster_columns);
  for (size_t column = 0; column < roster_columns; ++column) menu->SetColumn(std::move(table[column]), column);
  views::fit_columns(*menu, views::chooser_rows);
  menu->SetCursor({0, cursor_row});
  shown.menu = std::move(menu);
  shown.quiet = views::quiet_comments(*system);
}

void workers_selector_t::impl_t::show_cells() {
  put_away();
  const offer_t& offer = offers[static_cast<size_t>(chosen)];
  std::vector<grid::grid_i> cells = offer.cells;
  // The command phase's cursor goes to the first cell, so that it stays where the newcomer stands.
  shown.store = system->cursor_store(system->cursor_store_ref.lock());
  shown.store->set(cells.front());
  shown.cursor_shown = shown.store->show();
  shown.changer = system->make_grid_changer(shown.store);
  shown.panels = grid::show_solid_panels(*system, call_cells_colour, cells);
  shown.lines = hold_choice_grid_lines(*system, cells);
  shown.selector = system->make_grid_selector(
      shown.store,
      [cells](grid::grid_i cell, grid::grid_selector_t::device_t) { return std::ranges::binary_search(cells, cell); },
      task.while_active(
          [](workers_selector_t& me, grid::grid_i cell, grid::grid_selector_t::device_t) { me.impl_->call(cell); }),
      [](grid::grid_selector_t::device_t) { return false; });
  shown.cancel = cancel_input(*system, task.while_active([](workers_selector_t& me, const grid::grid_i*) {
    views::play_cancel();
    me.impl_->show_roster();
  }));
}

void workers_selector_t::impl_t::call(grid::grid_i cell) {
  const offer_t offer = offers[static_cast<size_t>(chosen)];
  // The purse may have changed since the list was made.
  const auto [miasma, maximum] = system->get_miasma();
  if (offer.cost.miasma > static_cast<int32_t>(miasma) || offer.cost.money > system->get_money() ||
      !system->can_stand(cell, offer.race)) {
    views::play_refusal();
    return;
  }
  std::shared_ptr<unit::unit_t> joined = system->create_unit(cell, side_facing(*system, cell), unit::side::player,
                                                             offer.entry.unit_id, offer.entry.record_level, offer.level,
                                                             unit::unscaled_anger, unit::flag::appear_effect, false);
  if (!joined) {
    views::play_refusal();
    return;
  }
  views::play_confirm();
  system->add_miasma(-static_cast<float>(offer.cost.miasma));
  system->add_money(-offer.cost.money);
  // One of many has no voice of its own: then a friend greets for it.
  const bool anonymous = joined->flags & unit::flag::anonymous;
  system->speak_exchange(unit::side::player, anonymous ? nullptr : joined, anonymous ? joined : nullptr);
  field_changed(*task.phase);
  task.answer(std::move(joined));
}

workers_selector_t::workers_selector_t(std::weak_ptr<workers_selector_t> self, tasked_phase_t& phase, done_t done)
    : view_task_t(std::move(self), phase, std::move(done)), impl_(std::make_unique<impl_t>(*this)) {}

workers_selector_t::~workers_selector_t() = default;

void workers_selector_t::activate(int32_t) {
  if (impl_->chosen >= 0)
    impl_->show_cells();
  else
    impl_->show_roster();
}

void workers_selector_t::deactivate(int32_t argument) {
  impl_->put_away();
  task_t::deactivate(argument);
}

// --- Dismissal ---

bool is_dismissable(unit::unit_t& unit) {
  return unit.side == unit::side::player && !(unit.flags & unit::flag::main_party) && is_standing(unit);
}

struct cmd_dismiss_t::impl_t {
  std::weak_ptr<unit::unit_t> unit;

  /// Whether the unit left, as the player answered.
  bool dismiss(bool yes, tasked_phase_t& phase);
};

bool cmd_dismiss_t::impl_t::dismiss(bool yes, tasked_phase_t& phase) {
  const std::shared_ptr<unit::unit_t> leaving = unit.lock();
  if (!yes || !leaving || !is_dismissable(*leaving)) return false;
  // Sent back: the snapshot must show it, for the unit's last motion pays the reward by what the snapshot says.
  leaving->set_out_state(unit::out_state::withdrawn);
  leaving->invalidate_logical();
  leaving->kill_onself(unit_result_t{}, dismiss_seconds);
  field_changed(phase);
  return true;
}

cmd_dismiss_t::cmd_dismiss_t(std::weak_ptr<cmd_dismiss_t> self, tasked_phase_t& phase,
                             std::shared_ptr<unit::unit_t> unit, done_t done)
    : view_task_t(std::move(self), phase, std::move(done)), impl_(std::make_unique<impl_t>()) {
  impl_->unit = unit;
}

cmd_dismiss_t::~cmd_dismiss_t() = default;

void cmd_dismiss_t::activate(int32_t) {
  const std::shared_ptr<unit::unit_t> leaving = impl_->unit.lock();
  if (!leaving || !is_dismissable(*leaving)) {
    views::play_refusal();
    answer(false);
    return;
  }
  auto menu = views::make_menu(
      while_active([](cmd_dismiss_t& me, menu2::CMenu2& m, bool decided, std::optional<menu2::GridT> cell, bool) {
        const menu2::CMenu2Item* item = decided && cell ? m.GetItem(*cell) : nullptr;
        const bool yes = item && item->value == 1;
        yes ? views::play_confirm() : views::play_cancel();
        me.answer(me.impl_->dismiss(yes, *me.phase));
      }));
  const std::string question =
      format_bt_text(views::text(views::label::dismiss_whom), {leaving->logical()->name.c_str()});
  menu->SetColumnCount(1);
  menu->SetColumn(
      {menu2::CMenu2Item(question),
       {views::choice_row(views::text(text_id::yes), 1, true), views::choice_row(views::text(text_id::no), 0, true)}},
      0);
  // No is where the cursor starts, so that a hasty confirm keeps the unit.
  menu->SetCursor({0, 1});
  hold(std::move(menu));
  hold(views::quiet_comments(*system));
}

}  // namespace velmo::battle::phase::manual
