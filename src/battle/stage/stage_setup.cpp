/*
 * Turns a stage file into a battle by running its top-level commands in file order. Each command's
 * element 0 picks a handler from a table indexed by opcode; event definitions go to define_event
 * instead. The same run_stage_command also reports whether a command ends a list, which setup
 * ignores. Once the commands have run, a variant battle gets further roster entries from the
 * player's own units.
 */
#include <array>

#include "battle/devtools/map_viewer.h"
#include "battle/stage/event_lists.h"
#include "battle/stage/opcodes.h"
#include "battle/stage/stage_cmd_buffer.h"
#include "gamedata/tables/races.h"
#include "gamedata/tables/units.h"

namespace velmo::battle {

namespace {

using handler_t = void (*)(system_t&, const stage_command_t&, system_t::command_context_t&);

// Fills the slots without a handler, so that run_stage_command can call any slot in the table
// without a null test.
void nothing(system_t&, const stage_command_t&, system_t::command_context_t&) {}

constexpr int32_t finish_opcode = 2;

/// By opcode. Opcodes beyond the table do nothing.
constexpr std::array<handler_t, 35> handlers{
    nothing,                           // 0
    nothing,                           // 1: events, by `system_t::define_event`
    nothing,                           // 2: ends a stored list, by the result
    nothing,                           // 3
    nothing,                           // 4
    opcodes::load_map,                 // 5
    opcodes::add_hotspots,             // 6
    opcodes::place_unit,               // 7
    opcodes::add_roster_unit,          // 8
    opcodes::set_marking_roll,         // 9
    opcodes::show_solid_panels,        // 10
    opcodes::show_pulse_panels,        // 11
    opcodes::queue_script_call,        // 12
    opcodes::set_script_file,          // 13
    opcodes::withdraw_units,           // 14
    opcodes::decide,                   // 15
    opcodes::set_miasma,               // 16
    opcodes::set_label,                // 17
    opcodes::set_markers,              // 18
    opcodes::clear_markers,            // 19
    opcodes::set_map_level,            // 20
    nothing,                           // 21: a remark
    opcodes::set_variable,             // 22
    nothing,                           // 23
    opcodes::point_camera,             // 24
    opcodes::add_summon_candidate,     // 25
    opcodes::add_flowers,              // 26
    opcodes::set_rewards,              // 27
    opcodes::set_item_reconciliation,  // 28
    opcodes::set_ai_mode,              // 29
    opcodes::add_treasures,            // 30
    opcodes::add_fixtures,             // 31
    opcodes::set_stage_texts,          // 32
    opcodes::set_fixed_position,       // 33
    opcodes::set_stage_options,        // 34
};

/// In a variant battle the party's present units that are not main characters may be called.
void fill_variant_roster(system_t& system) {
  const std::shared_ptr<user_dat_t>& user = system.user_data();
  // A unit with no race record at this level key is skipped, just as main characters are.
  for (const int32_t unit_id : user->exists()) {
    const bt_race_t* race = find_race_info(unit_id, pc_level_key);
    if (!race || race->is_main()) continue;
    system.roster.push_back({unit_id, user->max_map_level(), -1});
    // The roster entry needs only the id, but the pool entry holds the table record, so a unit
    // without one joins the roster and not the pool.
    if (const bt_unit_t* record = find_unit_info(unit_id)) {
      system.roster_pool.push_back({{record, user->max_map_level()}, 1});
    }
  }
}

}  // namespace

void system_t::setup_stage(const battle_initialize_t& initializer) {
  battle_record_t& record = user_data()->record;
  // Cleared even when the stage has no file, so the deaths listed for an earlier battle do not
  // carry over.
  record.dead.clear();
  record.latest_dead.clear();
  if (const std::shared_ptr<stage_cmd_buffer_t> file = load_stage_file(initializer.stage)) {
    // Set before the first command runs, so that commands can reach the file. The local pointer
    // keeps it alive through the loop; afterwards it lasts only as long as something else, such as
    // a stored event, holds it.
    stage_file = file;
    for (const auto& command : file->root.elements()) {
      // A fresh context for each command, so nothing left in it by one reaches the next.
      command_context_t context{.at_setup = true};
      run_stage_command(command, context);
    }
  }
  if (variant) fill_variant_roster(*this);
  settlement_pending = true;
  add_developer_viewers(*this);
}

bool system_t::run_stage_command(const deserialize_acp::value_t& element, command_context_t& context) {
  // Elements that are not commands are passed over and do not end a list.
  if (!element.is_array() || element.elements().empty()) return false;
  const stage_command_t command(element);
  // A missing or unreadable opcode counts as 0, which does nothing.
  const int32_t opcode = command.integer(0, 0);
  // Taken before the table because define_event works on the raw element, not on the argument
  // reader.
  if (opcode == 1) {
    define_event(element, context);
  } else if (opcode >= 0 && static_cast<size_t>(opcode) < handlers.size()) {
    handlers[static_cast<size_t>(opcode)](*this, command, context);
  }
  // True only for opcode 2, whose table slot does nothing: the effect of that command is this
  // result.
  return opcode == finish_opcode;
}

}  // namespace velmo::battle
