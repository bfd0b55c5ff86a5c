/*
 * Gives the stage command handlers one common signature, so that the interpreter can call them all
 * in the same way. The number after each declaration is its opcode, and the grouping is by
 * subject, not by number. Handlers return nothing: their effect is what they change in the battle,
 * so the order of commands in a stage matters wherever one handler reads what another has set.
 */
#pragma once

#include "battle/stage/command_context.h"
#include "battle/stage/stage_command.h"
#include "battle/system/system.h"

/// The stage commands by opcode, each given its decoded command and context. The interpreter dispatches to them.
namespace velmo::battle::opcodes {

using context_t = system_t::command_context_t;

// Units.
void place_unit(system_t& system, const stage_command_t& command, context_t& context);            // 7
// Places no unit. For the player's group it also marks the race's record as present, which a unit
// limited to variant battles needs before it can be placed.
void add_roster_unit(system_t& system, const stage_command_t& command, context_t& context);       // 8
// Has the same argument layout as opcode 8, but feeds the summon pool.
void add_summon_candidate(system_t& system, const stage_command_t& command, context_t& context);  // 25
void withdraw_units(system_t& system, const stage_command_t& command, context_t& context);        // 14
void set_markers(system_t& system, const stage_command_t& command, context_t& context);           // 18
void clear_markers(system_t& system, const stage_command_t& command, context_t& context);         // 19
void set_ai_mode(system_t& system, const stage_command_t& command, context_t& context);           // 29

// The map, its territories and settings.
void load_map(system_t& system, const stage_command_t& command, context_t& context);                 // 5
void add_hotspots(system_t& system, const stage_command_t& command, context_t& context);             // 6
void set_marking_roll(system_t& system, const stage_command_t& command, context_t& context);         // 9
void show_solid_panels(system_t& system, const stage_command_t& command, context_t& context);        // 10
void show_pulse_panels(system_t& system, const stage_command_t& command, context_t& context);        // 11
// Returns before the script has run, so the commands that follow do not see its effects.
void queue_script_call(system_t& system, const stage_command_t& command, context_t& context);        // 12
void set_script_file(system_t& system, const stage_command_t& command, context_t& context);          // 13
void decide(system_t& system, const stage_command_t& command, context_t& context);                   // 15
void set_miasma(system_t& system, const stage_command_t& command, context_t& context);               // 16
void set_label(system_t& system, const stage_command_t& command, context_t& context);                // 17
// Has to precede opcode 8 where its level should count, as roster units are raised to the user's
// highest map level.
void set_map_level(system_t& system, const stage_command_t& command, context_t& context);            // 20
void set_variable(system_t& system, const stage_command_t& command, context_t& context);             // 22
// Given before the first unit is placed, it keeps that unit from taking the camera.
void point_camera(system_t& system, const stage_command_t& command, context_t& context);             // 24
void add_flowers(system_t& system, const stage_command_t& command, context_t& context);              // 26
void set_rewards(system_t& system, const stage_command_t& command, context_t& context);              // 27
void set_item_reconciliation(system_t& system, const stage_command_t& command, context_t& context);  // 28
void add_treasures(system_t& system, const stage_command_t& command, context_t& context);            // 30
void add_fixtures(system_t& system, const stage_command_t& command, context_t& context);             // 31
void set_stage_texts(system_t& system, const stage_command_t& command, context_t& context);          // 32
void set_fixed_position(system_t& system, const stage_command_t& command, context_t& context);       // 33
// Bit 0x1 turns off the random special opponents of a variant battle.
void set_stage_options(system_t& system, const stage_command_t& command, context_t& context);        // 34

}  // namespace velmo::battle::opcodes
