/*
 * Carries out the stage commands that load the map, put things on its cells, queue script calls,
 * point the camera and change the battle's settings. Each handler reads its arguments by position,
 * from 1 on because place 0 holds the opcode, and writes the outcome into the battle's fields. The
 * cell checks rest on the grid that load_map builds, so that command has to come before those that
 * name cells. Arguments out of range are logged, skipped or clamped, while a map that fails to
 * load throws.
 */
#include <algorithm>
#include <cmath>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "battle/grid/builder.h"
#include "battle/grid/grid.h"
#include "battle/grid/panels/show_panels.h"
#include "battle/stage/opcodes.h"
#include "battle/stage/stage_log.h"
#include "battle/stage/variables.h"
#include "battle/staging/fixtures/fixture.h"
#include "battle/territory/flower.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/marking_roll.h"
#include "battle/territory/territories.h"
#include "gamedata/tables/experience.h"
#include "script/variables/variables.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle {

namespace {

constexpr const char* map_load_error = "battle map load error.";
constexpr const char* default_script = "battle";
// Also the maximum when the command gives none.
constexpr float miasma_limit = 99999.0f;

/// What a queued script call finds: the stage, the variant flag, and the battle id, unit id and side of the event's
/// first and second unit.
constexpr const char* call_arguments[] = {"BtlArg0", "BtlArg1", "BtlArg2", "BtlArg3",
                                          "BtlArg4", "BtlArg5", "BtlArg6", "BtlArg7"};

/// Shows the set's cells with a new display, or lets the panels go when it has none left.
template <class Show>
void update_panels(system_t::panel_set_t& set, bool show, const std::vector<grid::grid_i>& cells, Show make_display) {
  for (const grid::grid_i c : cells) {
    // The set stays sorted, so the search gives either the cell itself or the place where it
    // belongs. A cell listed twice changes nothing the second time.
    const auto place = std::lower_bound(set.cells.begin(), set.cells.end(), c);
    const bool present = place != set.cells.end() && *place == c;
    if (show && !present) set.cells.insert(place, c);
    if (!show && present) set.cells.erase(place);
  }
  set.display = set.cells.empty() ? nullptr : make_display(set.cells);
}

// A NaN comes out as `low`, because fmax and fmin return the other operand; std::clamp would let
// it through.
float clamped(float value, float low, float high) { return std::fmin(std::fmax(value, low), high); }

}  // namespace

void system_t::set_map_level(int32_t level) {
  // A cap below 1 counts as 1, since std::clamp needs its bounds in order. With a cap of 50, level
  // 0 gives 1 and level 80 gives 50.
  map_level = std::clamp(level, 1, std::max(1, get_level_cap()));
  map_level_record = &find_exp_info(map_level);
  const std::shared_ptr<user_dat_t>& user = user_data();
  // The user's highest level only rises here; a stage with a lower one leaves it alone.
  if (user->max_map_level() < map_level) user->set_max_map_level(map_level);
}

namespace opcodes {

void load_map(system_t& system, const stage_command_t& command, context_t&) {
  // The variant battle has its own title one place further on. Without that argument the title
  // stays as it was.
  const size_t title = system.variant ? 3 : 2;
  if (command.exists(title)) system.stage_title = command.text(title);
  const basic_string_t map = command.text(1);
  grid::grid_build_t build = grid::start_grid_build(map);
  if (build.load_result < 0) throw std::runtime_error(grid::collision_load_error);
  // The worker builds the grid meanwhile; a failed map waits for it as `build` goes.
  if (!system.field.load_map(map)) throw std::runtime_error(map_load_error);
  // Commands after this one read the grid, so the build has to be finished before the handler
  // returns.
  build.finish();
}

void add_hotspots(system_t& system, const stage_command_t& command, context_t&) {
  const int32_t group = command.integer(1, 3);
  const int32_t size = command.integer(2, 0);
  const int32_t power = command.integer(3, 0);
  // The cast turns a negative group into a huge number, so one comparison admits just 0, 1 and 2.
  // The 3 that stands for a missing group is refused as well.
  if (static_cast<uint32_t>(group) > 2) return log_error(stage_log::invalid_group, "invalid group. ", group);
  if (size != 1 && size != 2) return log_error(stage_log::invalid_size, "invalid size. ", size);
  if (power <= 0) return log_error(stage_log::invalid_power, "invalid power. ", power);
  for (const grid::grid_i c : read_cells(command, 4, size - 1)) {
    system.territories->add(pre_shared::make<territory::hotspot_t>(system, c, size, group, power));
  }
}

void add_flowers(system_t& system, const stage_command_t& command, context_t&) {
  for (const grid::grid_i c : read_cells(command, 1)) {
    system.territories->add(pre_shared::make<territory::flower_t>(system, c));
  }
}

void add_treasures(system_t& system, const stage_command_t& command, context_t&) {
  const int32_t item = command.integer(1, 0);
  if (item == 0) return log_error(stage_log::invalid_item, "invalid item. ", item);
  for (const grid::grid_i c : read_cells(command, 2)) {
    system.territories->add(pre_shared::make<territory::treasure_t>(system, c, item));
  }
}

void add_fixtures(system_t& system, const stage_command_t& command, context_t&) {
  const int32_t kind = command.integer(1, 0);
  const int32_t colour = command.integer(2, 0);
  if (kind == 0) return log_error(stage_log::invalid_fixture, "invalid fixture. ", kind);
  for (const grid::grid_i c : read_cells(command, 3)) {
    // The colour is captured by value, so a fixture may ask for its style after this handler has
    // returned.
    const fixture::fixture_request_t request{
        .id = kind, .position = grid::to_world(c, 0.0f), .style = [colour] { return colour; }};
    if (auto made = fixture::make_fixture(request, system)) system.fixtures.push_back(std::move(made));
  }
}

void set_marking_roll(system_t& system, const stage_command_t& command, context_t&) {
  if (!system.marking_roll) system.marking_roll = std::make_shared<territory::marking_roll_t>();
  // The size counts the opcode too, so 5 elements mean that argument 4 is there.
  const double chance_b = command.size() >= 5 ? command.real64(4, 0.0) : 0.0;
  system.marking_roll->set(command.integer(1, 0), command.integer(2, 0), command.real64(3, 0.0), chance_b);
}

void show_solid_panels(system_t& system, const stage_command_t& command, context_t&) {
  const bool show = command.boolean(1, true);
  const uint32_t colour = command.flags(2, 0);
  // There is one set for each colour, and it lasts from command to command: hiding takes the
  // listed cells out of that colour's set and leaves the other colours alone.
  update_panels(system.panel_sets[colour], show, read_cells(command, 3),
                [&](const std::vector<grid::grid_i>& cells) { return grid::show_solid_panels(system, colour, cells); });
}

void show_pulse_panels(system_t& system, const stage_command_t& command, context_t&) {
  const bool show = command.boolean(1, true);
  const grid::grid_i centre = command.cell(2);
  // Checked before the lookup below, which would otherwise create an empty set for a centre
  // outside the grid.
  if (!grid::is_inside(centre)) return;
  update_panels(system.pulse_panels[centre], show, read_cells(command, 4),
                [&](const std::vector<grid::grid_i>& cells) { return grid::show_pulse_panels(system, centre, cells); });
}

// Only queues the call. The stage, the variant flag, the two units and the extra arguments are
// copied now, since the battle may have moved on to another event by the time the script starts.
void queue_script_call(system_t& system, const stage_command_t& command, context_t& context) {
  struct argument_t {
    int32_t type;
    basic_string_t name;
    deserialize_acp::value_t value;
  };
  std::vector<argument_t> arguments;
  // The extra arguments come in threes of type, name and value, from place 3. An incomplete group
  // at the end is dropped: with places up to 7 filled, only 3 to 5 are read.
  for (size_t k = 3; command.exists(k + 2); k += 3) {
    arguments.push_back({command.integer(k, -1), command.text(k + 1), command.at(k + 2)});
  }
  const system_t::unit_ref_t first = system.event_contexts[0];
  const system_t::unit_ref_t second = system.event_contexts[1];
  // The call holds the battle from its start to its end.
  auto hold = std::make_shared<std::shared_ptr<system_t>>();
  auto before = [&system, hold, first, second, arguments = std::move(arguments), variant = system.variant,
                 stage = system.stage, continuation = context.continuation] {
    *hold = system.shared_from_this<system_t>();
    const int32_t values[] = {stage,          variant ? 1 : 0, static_cast<int32_t>(first.battle_id),
                              first.unit_id,  first.side,      static_cast<int32_t>(second.battle_id),
                              second.unit_id, second.side};
    // Paired by index with call_arguments, so both arrays must keep the same order and length. The
    // variables are set as the call starts, because a call queued earlier would use the same
    // names.
    for (size_t i = 0; i < std::size(values); ++i) SetVar(call_arguments[i], values[i]);
    for (const argument_t& argument : arguments) {
      // Type 0 sets an integer and type 1 a float; other types set nothing. A value that does not
      // convert becomes 0.
      if (argument.type == 0) SetVar(argument.name, argument.value.to_int_or(0));
      if (argument.type == 1) SetVarF(argument.name, argument.value.get_double().value_or(0.0));
    }
    if (continuation) continuation();
  };
  // `before` and `after` share one box: the first puts a share of the battle in it and the second
  // empties it, which may release the battle if no one else holds it.
  system.scripts.push({.file = command.text(1), .label = command.text(2), .before = std::move(before), .after = [hold] {
                         hold->reset();
                       }});
}

void set_script_file(system_t& system, const stage_command_t& command, context_t&) {
  const basic_string_t name = command.text(1);
  const bool exists = !name.empty() && FindFile(GetResourcePath(ResourceKey::Script, name.view()));
  system.scripts.set_script_path(exists ? name.view() : default_script);
}

void decide(system_t& system, const stage_command_t& command, context_t&) {
  // Counts half turns, which the two outcomes round differently: at 5, outcome -1 is given turn 2
  // and outcome 1 is given turn 3; at 4, both are given 2.
  const uint32_t c = system.half_turns;
  switch (command.integer(1, 0)) {
    case -1: system.decide(-1, static_cast<int32_t>(c / 2), true); break;
    case 1:
      // A result of -1 that already stands is not overturned, and the withdrawal setting then
      // stays as it was.
      if (system.core_t::result() == -1) break;
      system.decide(1, static_cast<int32_t>(c - c / 2), true);
      system.withdraw_enemies_at_victory = command.boolean(2, true);
      break;
    default: break;
  }
}

void set_miasma(system_t& system, const stage_command_t& command, context_t&) {
  // The maximum is settled first, because it bounds the other end: a range of 50 to 20 becomes 20
  // to 20.
  const float maximum = clamped(command.real(2, miasma_limit), 0, miasma_limit);
  system.set_miasma_range(clamped(command.real(1, 0.0f), 0, maximum), maximum);
}

void set_label(system_t& system, const stage_command_t& command, context_t&) {
  const grid::grid_i c = command.cell(2);
  // A cell outside the grid leaves an earlier label of that name in place; a valid one replaces
  // it.
  if (grid::is_inside(c)) system.labels[command.text(1)] = c;
}

void set_map_level(system_t& system, const stage_command_t& command, context_t&) {
  system.set_map_level(command.integer(1, 1));
}

void set_variable(system_t& system, const stage_command_t& command, context_t&) {
  // Created by the first command that sets a variable; the value itself is also worked out through
  // this store.
  if (!system.variables) system.variables = std::make_shared<system_t::variables_t>();
  system.variables->set(command.text(1), system.variables->value_of(command.at(2)));
}

void point_camera(system_t& system, const stage_command_t& command, context_t&) {
  const grid::grid_i c = command.cell(1);
  if (!grid::is_inside(c)) return;
  // NaN stands for an argument that was not given, so that 0 remains a usable heading or height.
  const float heading = command.real(3, NAN);
  const float zoom = command.real(4, NAN);
  const float height = command.real(5, NAN);
  const math::Vector3 target = std::isnan(height) ? grid::to_world(c, 0.0f) : cell_to_world_raised(c, height, 0.0f);
  system.look_at(0, target);
  field::container_t& field = system.field;
  if (!std::isnan(heading)) field.target_camera.yaw = field.environment.camera.yaw = heading;
  // A zoom lasts until the camera is next pointed somewhere; one that is not above 0 would divide by zero.
  if (zoom > 0) {
    // Keeps the distance from before the first zoom, so that zooms do not build on each other:
    // from 20, a zoom of 2 gives 10 and a following zoom of 4 gives 5, not 2.5.
    if (std::isnan(system.pending_camera_distance)) system.pending_camera_distance = field.target_camera.distance;
    field.target_camera.distance = field.environment.camera.distance = system.pending_camera_distance / zoom;
  }
  // Stops the first unit placed from drawing the camera to itself. A cell outside the grid returns
  // earlier and leaves that still to happen.
  system.camera_pending = false;
  field.step_view();
}

void set_rewards(system_t& system, const stage_command_t& command, context_t&) {
  // Set even when no amounts are given, so the bare command overrides both rewards with 0.
  system.reward_override = true;
  system.money_reward = std::max(0, command.integer(1, 0));
  system.exp_reward = std::max(0, command.integer(2, 0));
}

void set_item_reconciliation(system_t& system, const stage_command_t& command, context_t&) {
  // The variant battle reads its own flag: [28, true, false] keeps the reconciliation there and
  // turns it off elsewhere.
  const size_t k = system.variant ? 2 : 1;
  // As the stage files have it: [28, false] keeps the reconciliation, [28, true] and [28] turn it off.
  system.reconcile_items = system.kind != initialize_kind::map_test && command.exists(k) && !command.boolean(k, true);
}

void set_stage_texts(system_t& system, const stage_command_t& command, context_t&) {
  system.stage_texts[0] = command.text(1);
  system.stage_texts[1] = command.text(2);
}

void set_fixed_position(system_t& system, const stage_command_t& command, context_t&) {
  const grid::grid_i c = command.cell(1);
  const grid::grid_state_t& g = grid::grid_state();
  if (c.is_set()) {
    // On a grid of 10 by 8, cell (12, -1) becomes (9, 0). The inner max keeps the bounds in order
    // when the grid is empty.
    system.fixed_cell = {std::clamp(c.x, 0, std::max(0, g.columns - 1)), std::clamp(c.y, 0, std::max(0, g.rows - 1))};
    system.fixed_cell_set = true;
  }
  const grid::grid_f p{command.real(3, NAN), command.real(4, NAN)};
  const float levels = command.real(5, 0.0f) * grid::level_height;
  // The height is given in levels above the ground; outside the grid the ground counts as 0.
  const float ground = grid::is_outside(p) ? 0.0f : grid::height_at(p, 0.0f);
  system.fixed_position = {p.x, p.y, ground + levels};
  system.fixed_position_set = true;
}

void set_stage_options(system_t& system, const stage_command_t& command, context_t&) {
  // Replaces the earlier options as a whole. Enemies read them while being placed, so this has to
  // come before the units it should affect.
  system.stage_options = command.flags(1, 0);
}

}  // namespace opcodes
}  // namespace velmo::battle
