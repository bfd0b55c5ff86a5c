/*
 * Runs the player's phase as a stack of tasks that share one cursor, one grid changer, a selected
 * unit and the rest handles of the units that have acted. start prepares these before it pushes
 * the top level, mark_acted records a unit and may line up the next, and resume_base_task unwinds
 * the stack to the top level. can_act decides who is still free, and next_unit and is_over build
 * on it.
 */
#include "battle/command/manual_phase.h"

#include <algorithm>
#include <vector>

#include "base/settings/options.h"
#include "battle/command/banner_wait.h"
#include "battle/command/stage_notices.h"
#include "battle/command/top_level.h"
#include "battle/grid/cursor_store.h"
#include "battle/grid/grid_changer.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "device/sound/cache/playback.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::phase::manual {
namespace {

/// What "BattleAutoNext" asks for once a unit has acted.
namespace auto_next {
constexpr int32_t show_next = 1;
constexpr int32_t start_next = 2;
}  // namespace auto_next

// Shorter than the hold below, so the cursor is still held for a second after the camera has
// arrived.
constexpr float focus_seconds = 0.5f;
/// How long the cursor waits on a focused unit for the camera to settle.
constexpr double focus_hold_seconds = 1.5;
/// The status from which on the battle is decided.
constexpr int32_t battle_decided = -1;

}  // namespace

manual_phase_t::manual_phase_t(std::weak_ptr<manual_phase_t> self, system_t& system)
    : action_phase_t(self, system, unit::side::player), self_(std::move(self)) {}

void manual_phase_t::start() {
  end_side_stays();
  refresh(true);
  // Returning before the notice leaves it unshown, so it can still appear in a later phase where
  // somebody can act.
  if (is_over()) {
    clear_tasks(0);
    return;
  }
  show_stage_notices_once(*system);
  // The changer is built on this cursor and focus uses both, so the order of these steps matters.
  cursor_ = system->cursor_store(cursor_);
  changer_ = system->make_grid_changer(cursor_);
  turn_lines_ = hold_turn_grid_lines(*system);
  if (const auto first = next_unit(nullptr)) focus(*first);
  // The turn's banner and the stage's come first; the menus would cover them.
  if (!phase_banners_showing()) {
    push_top_level(0);
    return;
  }
  push_task(pre_shared::make<banner_wait_t>(*this, [this] { push_top_level(0); }), 0);
}

void manual_phase_t::leave() {
  clear_tasks(0);
  end_side_stays();
  acted_.clear();
  changer_.reset();
  turn_lines_.reset();
  refresh(true);
}

std::shared_ptr<task_t> manual_phase_t::resume_base_task(int32_t argument) {
  // The tasks above the top level go without being activated again on the way down.
  const auto base = std::ranges::find_if(
      tasks(), [](const std::shared_ptr<task_t>& task) { return dynamic_cast<top_level_t*>(task.get()) != nullptr; });
  // This copy keeps the top level alive while clear_tasks empties the stack, so the same task can
  // be pushed again.
  const std::shared_ptr<task_t> top_level = base == tasks().end() ? nullptr : *base;
  clear_tasks(argument);
  if (top_level) {
    push_task(top_level, argument);
  } else {
    push_top_level(argument);
  }
  // Null when the phase is over, since push_top_level then pushes nothing.
  return tasks().empty() ? nullptr : tasks().back();
}

bool manual_phase_t::select_unit(int32_t unit_id) {
  if (unit_id == 0) return false;
  const std::shared_ptr<unit::unit_t> unit = system->units->find_if([&](const std::shared_ptr<unit::unit_t>& u) {
    return u->unit_id == unit_id || u->battle_id == static_cast<uint32_t>(unit_id);
  });
  // An id that matches no unit also gives false, with no sound and no change of selection.
  if (!unit || unit == selected()) return false;
  sound::play("se001");
  set_selected(unit);
  focus(*unit);
  return true;
}

bool manual_phase_t::has_acted(const unit::unit_t& unit) const { return acted_.contains(unit.serial); }

void manual_phase_t::mark_acted(unit::unit_t& unit) {
  // start_stay would run before emplace could turn a duplicate away, so the serial is looked up
  // first. The handle stays in the map until leave.
  if (!acted_.contains(unit.serial)) acted_.emplace(unit.serial, unit.start_stay());
  refresh(true);
  // The unit is already in acted_, so the search cannot come round to it again.
  const std::shared_ptr<unit::unit_t> next = next_unit(&unit);
  if (!next) return;
  if (BattleAutoNext == auto_next::show_next || BattleAutoNext == auto_next::start_next) {
    set_selected(next);
    focus(*next);
  }
  // With 1 the next unit is just selected and focused. With 2 it is also stored, and the top level
  // begins its move when it is next activated.
  if (BattleAutoNext == auto_next::start_next) next_start_ = next;
}

std::shared_ptr<unit::unit_t> manual_phase_t::unit_at(grid::grid_i cell) const {
  return system->units->find_if(
      [&](const std::shared_ptr<unit::unit_t>& unit) { return unit->get_cell() == cell && unit->logical()->alive; });
}

bool manual_phase_t::can_act(unit::unit_t& unit) const {
  return unit.side == side && !has_acted(unit) && unit.logical()->abilities.active;
}

std::shared_ptr<unit::unit_t> manual_phase_t::next_unit(const unit::unit_t* after) const {
  std::vector<std::shared_ptr<unit::unit_t>> order;
  system->units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) { order.push_back(unit); });
  const auto at = std::ranges::find_if(order, [&](const auto& unit) { return unit.get() == after; });
  // The search starts behind the given unit and wraps. For units A, B, C and after = B, first is 2
  // and the order is C, A, B. A null or unknown unit gives 0, so the search starts at the front.
  const size_t first = at == order.end() ? 0 : static_cast<size_t>(at - order.begin()) + 1;
  for (size_t i = 0; i < order.size(); ++i) {
    const std::shared_ptr<unit::unit_t>& unit = order[(first + i) % order.size()];
    if (can_act(*unit)) return unit;
  }
  return nullptr;
}

// The lowest status that the menus decide with is -1, for a loss, so escape (0), win (1) and retry
// (2) pass the comparison too.
bool manual_phase_t::is_over() const { return system->result() >= battle_decided || !next_unit(nullptr); }

void manual_phase_t::take_grid_changer() {
  changer_ = system->make_grid_changer(cursor_);
  changer_->enabled = true;
}

void manual_phase_t::set_selected(const std::shared_ptr<unit::unit_t>& unit) { selected_ = unit; }

void manual_phase_t::focus(const unit::unit_t& unit) {
  if (cursor_) cursor_->set(unit.get_cell());
  system->look_at(focus_seconds, system->unit_position(unit.battle_id));
  // The cell under a resting pointer moves with the view, and must not carry the cursor off the unit.
  if (changer_) changer_->hold_cursor(focus_hold_seconds);
}

std::shared_ptr<unit::unit_t> manual_phase_t::take_next_start() {
  // The slot is emptied before the check, so a unit that can no longer act is dropped and not
  // offered again later.
  const std::shared_ptr<unit::unit_t> unit = std::exchange(next_start_, {}).lock();
  return unit && can_act(*unit) ? unit : nullptr;
}

void manual_phase_t::push_top_level(int32_t argument) {
  if (is_over()) return;
  push_task(pre_shared::make<top_level_t>(*this), argument);
}

}  // namespace velmo::battle::phase::manual
