/*
 * Decides whether the battle is won, lost or still open. The judging is lazy: `result` looks for
 * living units on both sides, and once one side is beaten it hands the outcome to `decide`, which
 * stores it in the core and in `core::last_result`. Later queries return the stored status.
 */
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"

namespace velmo::battle {
namespace {

namespace status {
constexpr int32_t lose = -1;
constexpr int32_t win = 1;
}  // namespace status

/// Counted by the judgement: not an immobile object, and alive.
bool counts(unit::unit_t& unit) { return !(unit.flags & unit::flag::immobile_object) && unit.logical()->alive; }

bool any_unit(unit::units_t& units, bool (*selects)(unit::unit_t&)) {
  return units.find_if([&](const std::shared_ptr<unit::unit_t>& unit) { return selects(*unit); }) != nullptr;
}

bool player_alive(unit::unit_t& unit) { return unit.side == unit::side::player && counts(unit); }
bool enemy_alive(unit::unit_t& unit) { return unit.side != unit::side::player && counts(unit); }
bool enemy_leader_alive(unit::unit_t& unit) { return enemy_alive(unit) && (unit.flags & unit::flag::leader); }

}  // namespace

int32_t system_t::result() const {
  // A map test is not judged here, and a decided battle is not judged again even if its units
  // change.
  if (kind == initialize_kind::map_test || core_t::result() != core::undecided) return core_t::result();
  const bool player_lives = any_unit(*units, player_alive);
  if (player_lives && !enemy_defeated()) return core::undecided;
  // If both sides have fallen, the player loses.
  const bool won = player_lives;
  // Passes the winner's own turns: of 5 half turns, 3 for the player or 2 for the enemy.
  const_cast<system_t*>(this)->decide(won ? status::win : status::lose,
                                      won ? half_turns - half_turns / 2 : half_turns / 2);
  return core_t::result();
}

bool system_t::enemy_defeated() const {
  // In leader mode the fall of the last leader is enough, even while other enemies live.
  if (leader_mode && !any_unit(*units, enemy_leader_alive)) return true;
  return !any_unit(*units, enemy_alive);
}

void system_t::decide(int32_t status, int32_t turn_count, bool overriding) {
  if (!overriding && core_t::result() != core::undecided) return;
  flags |= core::flag::decided;
  set_result(status);
  result_detail = turn_count;
  core::last_result = status;
}

int32_t system_t::turn_count_for_side(int32_t side) const {
  if (side == 0) return 0;
  return side == unit::side::player ? half_turns - half_turns / 2 : half_turns / 2;
}

}  // namespace velmo::battle
