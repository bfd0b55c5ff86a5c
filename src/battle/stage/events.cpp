/*
 * Turns the event commands of a stage script into stored events and runs their command lists when
 * a turn, a defeat, a named call or a unit's state calls for them. define_event files each
 * definition in a list by kind, or runs its commands at once for the conditional kinds. The firing
 * functions raise a list's generation to open a pass, then search from the start after every event
 * they run, because its commands may change the lists. The generation stamped on an event keeps it
 * from running twice in one pass.
 */
#include "battle/stage/events.h"

#include "battle/stage/event_lists.h"

#include <algorithm>
#include <functional>
#include <set>

#include <fmt/format.h>

#include "battle/stage/command_context.h"
#include "battle/stage/stage_cmd_buffer.h"
#include "battle/stage/stage_command.h"
#include "battle/stage/variables.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "vlib/log/exception.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle {

namespace {

namespace event_kind {
// define_event reads the kind from index 1 of the command. A value that is not among these reaches
// its default case and defines nothing.
constexpr int32_t turn = 1;
constexpr int32_t turns_ahead = 2;
constexpr int32_t enter = 3;
constexpr int32_t adjacent = 4;
constexpr int32_t defeat = 5;
constexpr int32_t hotspot = 6;
constexpr int32_t named = 7;
constexpr int32_t variant_block = 8;
constexpr int32_t comparison = 9;
constexpr int32_t defeated_by = 10;
constexpr int32_t flower = 11;
constexpr int32_t vitality = 12;
}  // namespace event_kind

/// A variant block runs its list in a variant battle for the one key, and outside one for the other.
constexpr int32_t in_variant_key = 1;
constexpr int32_t outside_variant_key = 0;

// An unknown operator gives false, so a comparison event with one does not run its list.
bool compare(int32_t op, int32_t left, int32_t right) {
  switch (op) {
    case 1: return left == right;
    case 2: return left != right;
    case 3: return left < right;
    case 4: return left > right;
    case 5: return left <= right;
    case 6: return left >= right;
    default: return false;
  }
}

/// Fires when a unit's vitality first drops to the ratio, and again only after a test found one above it.
std::function<bool(unit::unit_t&)> vitality_test(float ratio) {
  // The flag lives in the closure, so it lasts from one test to the next. With a ratio of 0.5 and
  // a maximum of 100, tests at 60, 45, 40, 70 and 50 HP give no, fire, no, no, fire: 40 finds the
  // flag still set, 70 clears it, and 50 counts because the ratio itself is included.
  return [ratio, below = false](unit::unit_t& unit) mutable {
    const auto snapshot = unit.logical();
    const bool outcome = ratio >= snapshot->vitals.hp / snapshot->stats.hp;
    const bool fires = outcome && !below;
    below = outcome;
    return fires;
  };
}

bool is_counted(const unit::unit_t& unit) { return !(unit.flags & unit::flag::immobile_object); }

// The caller passes the current generation of the list the event will join. An event defined by a
// command during a pass over that list thus looks already visited and waits for a later pass.
std::shared_ptr<system_t::stage_event_t> make_stage_event(const system_t& system, const deserialize_acp::value_t& list,
                                                          uint32_t generation) {
  auto event = std::make_shared<system_t::stage_event_t>();
  event->action.add(list, system.stage_file.lock());
  event->generation = generation;
  return event;
}

/// The key of a turn event `n` turns from the current side's turn, or from the opponent's next turn.
std::pair<int32_t, uint32_t> turn_ahead(uint32_t c, int32_t n, bool other_side) {
  // Odd half turns belong to side 1, even ones to side 2, and `base` is that side's own turn
  // number. With n = 1, half turn 5 gives {1, 4}, or {2, 4} for the other side; half turn 6 gives
  // {2, 4}, or {1, 5}, because side 1 has already had its turn 3 and moves next in turn 4.
  const int32_t side = c % 2 == 1 ? 1 : 2;
  const uint32_t base = side == 1 ? c - c / 2 : c / 2;
  const uint32_t turn = base + static_cast<uint32_t>(n);
  if (!other_side) return {side, turn};
  return side == 1 ? std::pair<int32_t, uint32_t>{2, turn} : std::pair<int32_t, uint32_t>{1, turn + 1};
}

int32_t opcode_of(const deserialize_acp::value_t& command) {
  // Runs while a failure is being reported, so anything but a non-empty array is answered with 0
  // instead of being read as a command.
  return command.is_array() && !command.elements().empty() ? stage_command_t(command).integer(0, 0) : 0;
}

/// Runs one command of an event's list; a failure goes on with the stage file and the opcode in front of its text.
bool run_listed_command(system_t& system, const deserialize_acp::value_t& command,
                        system_t::command_context_t& context) try {
  return system.run_stage_command(command, context);
} catch (...) {
  rethrow_with_context(fmt::format("{}, opcode {}", stage_file_name(system.stage), opcode_of(command)));
}

void run_command_list(system_t& system, const deserialize_acp::value_t& list, system_t::command_context_t& context) {
  // The results are dropped: a command inside a variant or comparison block cannot end the
  // surrounding event through its return value.
  for (const auto& command : list.elements()) run_listed_command(system, command, context);
}

/// Says which firing an event belongs to, in front of the text of its failure.
using describe_t = std::function<std::string()>;

std::string unit_label(std::string_view kind, const unit::unit_t& unit) {
  return fmt::format("{} event of {} (unit {})", kind, unit.name.view(), unit.unit_id);
}

/// Runs an action's commands; true when they ended it for good. A failure goes on with the description in front.
bool run_described(system_t& system, const system_t::stage_action_t& action, system_t::command_context_t& context,
                   const describe_t& describe) try {
  return system.run_event_commands(action, context);
} catch (...) {
  // The description is a callback so that its text is built only when a failure needs it.
  rethrow_with_context(describe());
}

/// Runs an event's commands; true when they ended it for good. An event that fails is marked over, where it would
/// otherwise keep its state: kept, it would fail again at every later firing and hold back the events after it in its
/// list, which instead get their turn at the next firing.
bool run_event(system_t& system, system_t::stage_event_t& event, system_t::command_context_t& context,
               const describe_t& describe) try {
  return run_described(system, event.action, context, describe);
} catch (...) {
  event.active = false;
  throw;
}

/// Runs the first event of the vector that has not yet been visited in pass `g` and admits the unit, dropping inactive
/// ones on the way.
bool run_events_once(system_t& system, stage_events_t& vector, uint32_t g, system_t::command_context_t& context,
                     unit::unit_t* unit, const describe_t& describe) {
  for (size_t i = 0; i < vector.size();) {
    const std::shared_ptr<system_t::stage_event_t> event = vector[i];
    // This copy of the pointer keeps the event alive while its commands run, even if they change
    // the vector that holds it.
    if (event->generation == g) {
      ++i;
      continue;
    }
    // Stamped before the checks and before the run, so an event that its predicate turns away is
    // not tested again in this pass either.
    event->generation = g;
    if (!event->active) {
      vector.erase(vector.begin() + static_cast<ptrdiff_t>(i));
      continue;
    }
    // Without a unit the predicate is not asked and the event counts as admitted.
    if (event->predicate && unit && !event->predicate(*unit)) {
      ++i;
      continue;
    }
    // A finished event is only marked here. It carries the stamp of this pass, so a later pass is
    // the one that erases it.
    if (run_event(system, *event, context, describe)) event->active = false;
    // Returns at once, without touching the vector again, since the commands may have altered it.
    // True means that an event ran, not that it is over.
    return true;
  }
  return false;
}

bool fire_defeated_by(system_t& system, const std::vector<std::weak_ptr<unit::unit_t>>& fallen,
                      const std::shared_ptr<unit::unit_t>& defeater) {
  event_lists_t& lists = event_lists(system);
  bool fired = false;
  for (const auto& weak : fallen) {
    const auto unit = weak.lock();
    if (!unit) continue;
    const uint32_t g = ++lists.defeated_by_generation;
    // Without a given defeater, the unit's last hit names the one responsible.
    const int32_t by_unit = defeater ? defeater->unit_id : unit->last_hit.unit_id;
    const uint32_t by_battle = defeater ? defeater->battle_id : unit->last_hit.battle_id;
    // An id of 0 means that no defeater is known, so no defeated_by event can apply to this unit.
    if (by_unit == 0) continue;
    system_t::command_context_t context{.first = unit_ref_of(*unit)};
    const describe_t describe = [&] { return unit_label("defeat", *unit); };
    // After a run both map loops are left and the search begins anew. Events already stamped with
    // `g` are skipped, so the search moves on to those not yet visited and stops once none is left
    // to run.
    for (bool restart = true; restart;) {
      restart = false;
      for (auto& [fallen_filter, inner] : lists.defeated_by) {
        if (!defeat_match(fallen_filter, unit->unit_id, unit->battle_id)) continue;
        for (auto& [defeater_filter, vector] : inner) {
          if (!defeat_match(defeater_filter, by_unit, by_battle)) continue;
          if (run_events_once(system, vector, g, context, nullptr, describe)) {
            fired = restart = true;
            break;
          }
        }
        if (restart) break;
      }
    }
  }
  return fired;
}

bool fire_survivors(system_t& system, const std::vector<std::weak_ptr<unit::unit_t>>& fallen) {
  event_lists_t& lists = event_lists(system);
  std::set<const unit::unit_t*> gone;
  for (const auto& weak : fallen) {
    // The fallen are collected so that none counts as a survivor, even if its snapshot still says
    // it is alive.
    if (const auto unit = weak.lock()) gone.insert(unit.get());
  }
  std::vector<system_t::unit_ref_t> players, others;
  system.units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    if (!is_counted(*unit) || gone.contains(unit.get()) || !unit->logical()->alive) return;
    (unit->side == unit::side::player ? players : others).push_back(unit_ref_of(*unit));
  });
  bool fired = false;
  for (const auto& weak : fallen) {
    const auto unit = weak.lock();
    if (!unit) continue;
    // Any side but the player's shares one list, so for a fallen unit of such a side the survivors
    // of all those sides are tested together. The lists are taken before the first event runs and
    // are not refreshed between events.
    const std::vector<system_t::unit_ref_t>& survivors = unit->side == unit::side::player ? players : others;
    // Needed because all_of is true for an empty range: without this, every filter would match a
    // side that has nobody left.
    if (survivors.empty()) continue;
    const uint32_t g = ++lists.survivors.generation;
    system_t::command_context_t context{.first = unit_ref_of(*unit)};
    const describe_t describe = [&] { return unit_label("survivor", *unit); };
    for (bool restart = true; restart;) {
      restart = false;
      for (auto& [filter, vector] : lists.survivors.entries) {
        // One filter has to match every survivor. If three units are left and it matches two, its
        // events stay silent.
        const bool all = std::ranges::all_of(
            survivors, [&](const system_t::unit_ref_t& survivor) { return event_match(filter, survivor); });
        if (!all) continue;
        if (run_events_once(system, vector, g, context, nullptr, describe)) {
          fired = restart = true;
          break;
        }
      }
    }
  }
  return fired;
}

}  // namespace

void system_t::define_event(const deserialize_acp::value_t& element, command_context_t& context) {
  const stage_command_t command(element);
  const deserialize_acp::value_t& list = command.at(2);
  event_lists_t& lists = event_lists(*this);
  // Returns the new event so that the vitality case can attach its predicate to it.
  const auto add_to = [&](unit_event_list_t& target, const unit_filter_t& filter) -> stage_event_t& {
    return *target.entries[filter].emplace_back(make_stage_event(*this, list, target.generation));
  };
  switch (command.integer(1, 0)) {
    case event_kind::turn:
      lists.turns[command.integer(4, 1)][static_cast<uint32_t>(command.integer(3, 1))].add(list, stage_file.lock());
      break;
    case event_kind::turns_ahead: {
      // The relative turn is resolved now, from the current half turn, and stored under the same
      // fixed keys as an ordinary turn event.
      const auto [side, turn] = turn_ahead(half_turns, command.integer(3, 1), command.boolean(4, false));
      lists.turns[side][turn].add(list, stage_file.lock());
      break;
    }
    case event_kind::enter: {
      const unit_filter_t filter = parse_unit_filter(command, 3, event_contexts[0]);
      // An empty filter ends the definition before any spot is made.
      if (filter.empty()) break;
      auto spot = pre_shared::make<territory::unit_enterspot_t>(filter, read_cells(command, 5));
      territories->add(spot);
      spot->action.add(list, stage_file.lock());
      break;
    }
    case event_kind::adjacent: {
      const unit_filter_t a = parse_unit_filter(command, 3, event_contexts[0]);
      const unit_filter_t b = parse_unit_filter(command, 5, event_contexts[0]);
      if (a.empty() || b.empty()) break;
      auto spot = pre_shared::make<territory::unit_adjacentspot_t>(this, command.flags(7, 1), a, b);
      territories->add(spot);
      spot->action.add(list, stage_file.lock());
      break;
    }
    case event_kind::defeat:
      add_to(command.boolean(5, false) ? lists.survivors : lists.defeats,
             parse_unit_filter(command, 3, event_contexts[0]));
      break;
    case event_kind::hotspot: add_to(lists.hotspots, parse_unit_filter(command, 3, event_contexts[0])); break;
    case event_kind::named:
      lists.named[command.text(3)].push_back(make_stage_event(*this, list, lists.named_generation));
      break;
    case event_kind::variant_block: {
      const int32_t key = command.integer(3, -1);
      // A missing key reads as -1, which matches neither constant, so the list is skipped in both
      // kinds of battle.
      if ((key == in_variant_key && variant) || (key == outside_variant_key && !variant)) {
        run_command_list(*this, list, context);
      }
      break;
    }
    case event_kind::comparison: {
      // Without a variable store both sides read as 0, so an equality test holds and a strict one
      // does not.
      const int32_t left = variables ? variables->value_of(command.at(3)) : 0;
      const int32_t right = variables ? variables->value_of(command.at(5)) : 0;
      if (!compare(command.integer(4, 0), left, right)) break;
      // The list runs with an empty context: unlike a variant block, it does not receive the units
      // or the continuation of the calling command.
      command_context_t fresh;
      run_command_list(*this, list, fresh);
      break;
    }
    case event_kind::defeated_by: {
      const unit_filter_t fallen = parse_unit_filter(command, 3, event_contexts[0]);
      const unit_filter_t defeater = parse_unit_filter(command, 5, event_contexts[0]);
      lists.defeated_by[fallen][defeater].push_back(make_stage_event(*this, list, lists.defeated_by_generation));
      break;
    }
    case event_kind::flower: add_to(lists.flowers, parse_unit_filter(command, 3, event_contexts[0])); break;
    case event_kind::vitality:
      add_to(lists.vitality, parse_unit_filter(command, 3, event_contexts[0])).predicate =
          vitality_test(command.real(5, 0.0f));
      break;
    default: break;
  }
}

bool system_t::run_event_commands(const stage_action_t& action, command_context_t& context) {
  // Puts the previous contexts back on every way out, exceptions included. Events can nest, as
  // when a command fires another event, and the outer one must find its own units again. The
  // values are saved before the two assignments below.
  struct restore_t {
    unit_ref_t* contexts;
    unit_ref_t saved[2];
    ~restore_t() { std::copy(std::begin(saved), std::end(saved), contexts); }
  } restore{event_contexts, {event_contexts[0], event_contexts[1]}};
  event_contexts[0] = context.first;
  event_contexts[1] = context.second;
  // The action may be a stored one that its own commands replace, so its lists are held for the run.
  const stage_action_t held = action;
  bool finished = false;
  for (const auto& list : held.command_lists) {
    // `|=` does not short-circuit, so the remaining commands still run after one has reported the
    // end. Only an exception cuts the list short.
    for (const auto& command : list.elements()) finished |= run_listed_command(*this, command, context);
  }
  return finished;
}

bool system_t::fire_unit_events(const std::vector<std::weak_ptr<unit::unit_t>>& units, unit_event_list_t& list) {
  bool fired = false;
  for (const auto& weak : units) {
    const auto unit = weak.lock();
    if (!unit) continue;
    // Each unit opens its own pass. An event that stays active and matches two units therefore
    // runs twice, once for each, while one that ends with the first unit is not run for the
    // second.
    const uint32_t g = ++list.generation;
    command_context_t context{.first = unit_ref_of(*unit)};
    const describe_t describe = [&] { return unit_label("unit", *unit); };
    for (bool restart = true; restart;) {
      restart = false;
      for (auto& [filter, vector] : list.entries) {
        if (!event_match(filter, context.first)) continue;
        if (run_events_once(*this, vector, g, context, unit.get(), describe)) {
          fired = restart = true;
          break;
        }
      }
    }
  }
  return fired;
}

bool system_t::fire_defeat_events(const std::vector<std::weak_ptr<unit::unit_t>>& fallen,
                                  const std::shared_ptr<unit::unit_t>& defeater) {
  event_lists_t& lists = event_lists(*this);
  bool fired = fire_unit_events(fallen, lists.defeats);
  // Emptiness is checked only after the defeat events have run, so a defeated_by event that they
  // define can still fire for the same fallen units.
  if (!lists.defeated_by.empty()) fired |= fire_defeated_by(*this, fallen, defeater);
  if (!lists.survivors.entries.empty()) fired |= fire_survivors(*this, fallen);
  return fired;
}

bool system_t::fire_turn_events(int32_t side, int32_t turn) {
  bool fired = false;
  for (;;) {
    const auto by_side = event_lists(*this).turns.find(side);
    if (by_side == event_lists(*this).turns.end()) break;
    const auto entry = by_side->second.find(static_cast<uint32_t>(turn));
    if (entry == by_side->second.end()) break;
    // The action is moved out and its entry erased before the run. Commands may then define a new
    // event for the same side and turn, which the next round of the loop picks up, and an action
    // that fails is not met again.
    const stage_action_t action = std::move(entry->second);
    by_side->second.erase(entry);
    command_context_t context;
    fired = true;
    run_described(*this, action, context, [&] { return fmt::format("turn event of side {}, turn {}", side, turn); });
  }
  return fired;
}

bool system_t::call_event(const basic_string_t& name) {
  const uint32_t g = ++event_lists(*this).named_generation;
  bool fired = false;
  for (bool restart = true; restart;) {
    // Looked up afresh in each round, since the commands may have changed the map. The loop ends
    // when the name is unknown or no event under it is left to run in this pass.
    const auto entry = event_lists(*this).named.find(name);
    if (entry == event_lists(*this).named.end()) break;
    command_context_t context;
    restart = run_events_once(*this, entry->second, g, context, nullptr,
                              [&] { return fmt::format("event \"{}\"", name.view()); });
    fired |= restart;
  }
  return fired;
}

}  // namespace velmo::battle
