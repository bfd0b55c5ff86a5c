/*
 * Carries out the script commands that act on units already in the battle: withdrawing them,
 * setting and clearing markers, and choosing an AI mode. Each command reads its arguments and
 * passes an operation to for_each_selected, which turns the selector and the optional side into
 * one or more passes over the units. A withdrawal shares one wait and one set of silent bits among
 * all the units it takes, so the battle is asked to wait once, after the last pass.
 */
#include <functional>

#include "battle/grid/grid.h"
#include "battle/hud/cockpit.h"
#include "battle/phase/unit_result.h"
#include "battle/stage/opcodes.h"
#include "battle/stage/stage_effects.h"
#include "battle/stage/unit_filter.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"

namespace velmo::battle {

namespace {

namespace withdraw_flag {
constexpr uint32_t gone = 0x1;    ///< Leaves with out state 3.
constexpr uint32_t effect = 0x2;  ///< Effect kind 6.
constexpr uint32_t flash = 0x4;   ///< Effect kind 14, and out state 4.
constexpr uint32_t silent = 0x8;  ///< The first of each effect without sound.
}  // namespace withdraw_flag

// The only unit flags that scripts may change here; other bits of a command's flags never reach
// unit.flags.
constexpr uint32_t marker_bits =
    unit::flag::marker_untouchable | unit::flag::marker_2 | unit::flag::marker_3 | unit::flag::marker_no_third_ability;
// Not written to unit.flags: in a marker command this bit asks for a change of AI mode.
constexpr uint32_t waiting_bit = 0x200;
constexpr int32_t ai_free = 0;
constexpr int32_t ai_waiting = 1;
constexpr int32_t ai_to_cell = 2;
constexpr int32_t out_state_other = -1;
constexpr int32_t out_state_flashed = 4;
constexpr double least_wait = 0.5;
constexpr double effect_wait = 1.5;
constexpr double leave_delay = 0.5;

using operation_t = std::function<void(unit::unit_t&)>;

// Knows only two sides, the player's and the rest, so any other side number admits every unit that
// is not the player's.
bool of_side(const unit::unit_t& unit, int32_t side) {
  return side == unit::side::player ? unit.side == unit::side::player : unit.side != unit::side::player;
}

/// Runs the operation on every counted, living unit that the test admits, in the battle's order.
void pass(system_t& system, const std::function<bool(const unit::unit_t&)>& admits, const operation_t& operate) {
  system.units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    // Tested anew in each pass, so a unit that an earlier pass left dead is not taken again.
    if (unit->flags & unit::flag::immobile_object || !unit->logical()->alive) return;
    if (admits(*unit)) operate(*unit);
  });
}

/// The name pass, the id pass and, when `side` is given, the side pass of a unit selector. The event's side selector
/// replaces the side, or without a side pass selects that side itself.
void for_each_selected(system_t& system, const unit_selector_t& selector, const int32_t* side_argument,
                       const operation_t& operate) {
  // The passes add up and do not exclude each other: a unit that fits both the id and the side is
  // operated on twice if it is still alive, so operations must bear repetition.
  const system_t::unit_ref_t& first = system.event_contexts[0];
  if (!selector.name.empty())
    pass(
        system, [&](const unit::unit_t& u) { return u.name == selector.name; }, operate);
  // 0 stands for no side, and then the side pass is left out.
  int32_t side = side_argument ? *side_argument : 0;
  const int32_t s = selector.id;
  if (is_unit_id(s)) {
    pass(
        system, [&](const unit::unit_t& u) { return u.unit_id == s; }, operate);
  } else if (is_battle_id(static_cast<uint32_t>(s))) {
    pass(
        system, [&](const unit::unit_t& u) { return u.battle_id == static_cast<uint32_t>(s); }, operate);
  } else if (s == event_unit::battle_id) {
    pass(
        system, [&](const unit::unit_t& u) { return u.battle_id == first.battle_id; }, operate);
  } else if (s == event_unit::unit_id) {
    pass(
        system, [&](const unit::unit_t& u) { return u.unit_id == first.unit_id; }, operate);
  } else if (s == event_unit::marked_0x20) {
    pass(
        system, [](const unit::unit_t& u) { return u.flags & unit::flag::marker_2; }, operate);
  } else if (s == event_unit::marked_0x40) {
    pass(
        system, [](const unit::unit_t& u) { return u.flags & unit::flag::marker_3; }, operate);
  } else if (s == event_unit::side) {
    // With a side argument the event's side only replaces it, and the pass at the end does the
    // work; without one that pass never runs, so the units are selected here.
    if (side_argument) {
      side = first.side;
    } else if (first.side != 0) {
      pass(
          system, [&](const unit::unit_t& u) { return of_side(u, first.side); }, operate);
    }
  }
  if (side_argument && side != 0)
    pass(
        system, [&](const unit::unit_t& u) { return of_side(u, side); }, operate);
}

}  // namespace

void system_t::withdraw_unit(unit::unit_t& unit, uint32_t flags, double& wait, uint32_t& silent) {
  // The wait is the longest that any unit needs, not a sum: three units leaving without an effect
  // give 0.5, and one effect among them raises it to 1.5.
  wait = std::max(wait, least_wait);
  const std::pair<uint32_t, int32_t> effects[] = {{withdraw_flag::effect, immediate_kind::magic_square},
                                                  {withdraw_flag::flash, immediate_kind::blood_splash}};
  for (const auto& [bit, kind] : effects) {
    if (!(flags & bit)) continue;
    install_stage_effect(kind, unit, silent & bit);
    // Cleared after its first use, so only the first unit is silenced. With flags 0xA the silent
    // bits start as 0x6; the first unit plays effect 0x2 mutely and leaves 0x4, and the second
    // plays it with sound.
    silent &= ~bit;
    wait = std::max(wait, effect_wait);
  }
  // A unit withdrawn a second time keeps the out state and action count of the first.
  if (unit.out == unit::out_state::in_battle) {
    // The first matching flag wins: 0x5 still plays the flash but leaves as gone, and with neither
    // bit the state is -1.
    unit.out = flags & withdraw_flag::gone    ? unit::out_state::gone
               : flags & withdraw_flag::flash ? out_state_flashed
                                              : out_state_other;
    unit.fall_action_count = action_count;
    // Not every unit has a cockpit.
    if (unit.cockpit) unit.cockpit->quiet[1] = true;
  }
  unit.invalidate_logical();
  unit.kill_onself(phase::unit_result_t{}, leave_delay);
}

void system_t::withdraw_enemies() {
  double wait = 0;
  uint32_t silent = 0;
  const int32_t others = unit::side::enemy;
  // An empty selector with the enemy side takes every side but the player's. With flags 0 no
  // effect plays, so the wait is at most 0.5.
  for_each_selected(*this, {}, &others, [&](unit::unit_t& unit) { withdraw_unit(unit, 0, wait, silent); });
  if (wait > 0) time_apothanasia(wait);
}

namespace opcodes {

void withdraw_units(system_t& system, const stage_command_t& command, context_t&) {
  const int32_t side = command.integer(2, 0);
  const uint32_t flags = command.flags(3, 0);
  double wait = 0;
  // Spreads the one silent flag over both effect bits, so that each effect is muted separately on
  // its first use.
  uint32_t silent = flags & withdraw_flag::silent ? withdraw_flag::effect | withdraw_flag::flash : 0;
  for_each_selected(system, command.selector(1), &side,
                    [&](unit::unit_t& unit) { system.withdraw_unit(unit, flags, wait, silent); });
  // Still 0 when no unit was selected, and then the battle does not pause.
  if (wait > 0) system.time_apothanasia(wait);
}

void set_markers(system_t& system, const stage_command_t& command, context_t&) {
  const int32_t side = command.integer(2, 0);
  const uint32_t flags = command.flags(3, 0);
  for_each_selected(system, command.selector(1), &side, [&](unit::unit_t& unit) {
    // Only the bits that the unit lacks, so that setting a marker again does not invalidate its
    // logical state for nothing.
    const uint32_t added = flags & marker_bits & ~unit.flags;
    unit.flags |= added;
    if (flags & waiting_bit) unit.set_ai_mode(ai_waiting);
    if (added) unit.invalidate_logical();
  });
}

void clear_markers(system_t& system, const stage_command_t& command, context_t&) {
  const int32_t side = command.integer(2, 0);
  const uint32_t flags = command.flags(3, 0);
  for_each_selected(system, command.selector(1), &side, [&](unit::unit_t& unit) {
    const uint32_t removed = flags & marker_bits & unit.flags;
    unit.flags &= ~removed;
    // Frees only a unit that is still waiting; one that has since been given another mode, such as
    // going to a cell, keeps it.
    if (flags & waiting_bit && unit.ai_mode() == ai_waiting) unit.set_ai_mode(ai_free);
    if (removed) unit.invalidate_logical();
  });
}

void set_ai_mode(system_t& system, const stage_command_t& command, context_t&) {
  const int32_t mode = command.integer(2, 0);
  const grid::grid_i target{command.integer(3, -1), command.integer(4, -1)};
  if (mode == ai_to_cell) {
    // A target outside the grid drops the whole command, and the units keep their present mode.
    if (!grid::is_inside(target)) return;
    // Null because element 2 is the mode here and not a side, so there is no side pass.
    for_each_selected(system, command.selector(1), nullptr,
                      [&](unit::unit_t& unit) { unit.set_ai_mode_at(ai_to_cell, target); });
    return;
  }
  for_each_selected(system, command.selector(1), nullptr, [&](unit::unit_t& unit) { unit.set_ai_mode(mode); });
}

}  // namespace opcodes
}  // namespace velmo::battle
