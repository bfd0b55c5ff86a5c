#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace velmo::battle {
class system_t;
namespace unit {
class unit_t;
}
}  // namespace velmo::battle

/// The work of the turn's tasks. Each returns the seconds that its staging takes.
namespace velmo::battle::phase {

class tasked_phase_t;
class task_t;

namespace turn {

/// When in a side's turn a turn passive acts: `turncondition`, `turnadd` and `turndamage` records name one of these.
namespace moment {
inline constexpr int32_t upkeep = 0;
inline constexpr int32_t turn_end = 1;
inline constexpr int32_t opponent_upkeep = 2;
}  // namespace moment

/// Whom the turn has hurt, for the vitality events and the fallen.
struct hurt_t {
  std::vector<std::weak_ptr<unit::unit_t>> units;
};

/// The side's units that take part in its turn: in the battle, alive, and no immobile object.
std::vector<std::shared_ptr<unit::unit_t>> units_of(system_t& system, int32_t side);

/// The start of the side's turn: new chances, and the positive durations count down. The visuals of the conditions
/// that ended go with the next step.
void renew_units(system_t& system, int32_t side);
/// The end of the side's turn: its negative durations count up.
void count_negative_durations(system_t& system, int32_t side);

/// "turn_event": the stage's events of the side's current turn.
double fire_turn_events(system_t& system, int32_t side);
/// "turn_damage": each unit's largest turn damage of the moment, to HP and to SP, with the records' largest mark.
double turn_damage(system_t& system, int32_t side, int32_t moment, hurt_t& hurt);
/// "turn_repair": each unit recovers HP and SP by the recovery that its detail panel shows: the stage's by the
/// hotspots that its side holds, and its own and its neighbours' turn repair passives.
double turn_repair(system_t& system, int32_t side);
/// "auto_repair": a repair of the units whose HP or SP has sunk to a threshold.
double auto_repair(system_t& system, int32_t side);
/// "auto_clean": the harmful conditions of those with an autoclean ability go. The conditions' visuals change once
/// the holder is over, here and in the two below.
double auto_clean(system_t& system, int32_t side, task_t& holder);
/// "turn_cure": the conditions that chance ends at the upkeep.
double turn_cures(system_t& system, int32_t side, task_t& holder);
/// "turn_condition": the conditions that the moment gives.
double turn_conditions(system_t& system, int32_t side, int32_t moment, task_t& holder);
/// "turn_add_condition": what the moment adds to the units' HP, SP or anger.
double turn_additions(system_t& system, int32_t side, int32_t moment, hurt_t& hurt);
/// "feeble": the vitality events of the hurt; then those who have fallen leave through "dying", pushed on the phase.
double feeble(tasked_phase_t& phase, hurt_t& hurt);

/// "prisoner's_hotspot": the side occupies each hotspot that one of its units stands on, and the hotspot events of
/// those units fire. The hotspots show their new states once the holder is over.
double occupy_hotspots(system_t& system, int32_t side, task_t& holder);
/// "marking_hotspot": the stage's roll marks some of the owned hotspots for their owners.
double mark_hotspots(system_t& system, task_t& holder);
/// "pop_enemy": at the enemy's upkeep a reinforcement comes in on each hotspot that the stage's roll has marked for
/// the enemy, drawn from the candidates for the terrain where it comes in. Those marks go, and once any came the
/// roll counts its turns from now.
double pop_enemies(system_t& system, task_t& holder);
/// "stay_on_flower": the flower events of the side's units that end the turn on a flower.
double stay_on_flowers(system_t& system, int32_t side);

}  // namespace turn
}  // namespace velmo::battle::phase
