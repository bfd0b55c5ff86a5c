/*
 * Turns calls with plain ids, strings and numbers into operations on the battle system carried by
 * the process named "Battle". Starting builds the system and hands it to a new process; afterwards
 * the functions look it up again through find_battle, mostly by way of battle_for, which logs a
 * miss. The shared pointer from that lookup keeps the system alive for the length of the call.
 * Visibility and activity are flags of the process, while results, events and views belong to the
 * system, and ending a battle means terminating its process.
 */
#include "battle/port/port.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/process/process_stack.h"
#include "battle/command/manual_phase.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "device/input/input.h"
#include "gamedata/player/saved_user_data.h"
#include "gamedata/text/text_table.h"
#include "vlib/log/logstream.h"
#include "vlib/log/protect_call.h"
#include "world/core/process.h"

namespace velmo::battle::port {
namespace {

constexpr std::string_view source = "battle/btPortImpl";
constexpr std::string_view process_name = "Battle";

/// The line of the message that tells which default a function gave.
namespace not_started {
constexpr int nothing = 60;
constexpr int false_ = 61;
constexpr int default_ = 62;
}  // namespace not_started

// What result() hands out in place of core::undecided.
constexpr int32_t script_undecided = -2;
// The top byte of a reference tells its kind: 0x10000005 names one unit by battle id, while 5 has
// kind 0 and goes to group_position.
constexpr uint32_t unit_id_kind = 0x10;
constexpr uint32_t selector_kind = 0;

void log_not_started(int line, std::string_view function) {
  log_error({source, line}, process_name, " is not started. ", function);
}

/// The battle, or null after logging that none is started.
std::shared_ptr<system_t> battle_for(std::string_view function, int line) {
  std::shared_ptr<system_t> battle = find_battle();
  if (!battle) log_not_started(line, function);
  return battle;
}

core::process_t* process_of(system_t& battle) { return battle.process(); }

/// A reference on the battle's process for the length of a call, let go even when the call throws, or the process and
/// its battle would never go.
class process_hold_t {
 public:
  // A null process is allowed; the hold then does nothing at either end.
  explicit process_hold_t(core::process_t* process) : process_(process) {
    if (process_) process_->AddRef();
  }
  ~process_hold_t() {
    if (process_) process_->Release();
  }
  // A copy would release the process twice for a single AddRef.
  process_hold_t(const process_hold_t&) = delete;
  process_hold_t& operator=(const process_hold_t&) = delete;

 private:
  core::process_t* process_;
};

void terminate_process(system_t& battle) {
  if (core::process_t* process = process_of(battle)) process->terminate();
}

/// Makes the battle and its process, which owns it from then on and waits hidden at the bottom of the stack.
bool create(const core::initialize_t& initializer) {
  const auto battle = pre_shared::make<system_t>(initializer);
  StartProcess<core::process_t>(battle);
  // Failure leaves here as an exception, which the protected callers turn into false.
  return true;
}

std::string file_stem(std::string_view path) {
  // Either kind of slash ends the directory part, and only the last dot counts:
  // "maps/cave.old.lua" gives "cave.old". A name without a dot is kept whole.
  const size_t slash = path.find_last_of("\\/");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const size_t dot = path.rfind('.');
  return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

bool has_text(uint32_t id) {
  const uint32_t kind = id >> 24;
  // Ids arrive converted from signed numbers, so a negative one is huge here and is refused: -1
  // becomes 0xffffffff. Below the limit the top byte decides; 0x05000001 has a text, 0x04000001
  // has none.
  if (id > 0x13ffffff) return false;
  switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 0x11:
    case 0x13: return true;
    default: return false;
  }
}

}  // namespace

std::shared_ptr<system_t> find_battle() {
  // The cast passes a null through, so the one test below covers both a missing process and one of
  // another type.
  auto* process = dynamic_cast<core::process_t*>(FindProcessByName(process_name));
  if (!process) return nullptr;
  return std::dynamic_pointer_cast<system_t>(process->core());
}

bool start_battle(int32_t stage, bool variant, bool retry) {
  return protect_call_bool([&] {
    // A first start stores the user data and a retry puts the stored copy back. Either is done
    // before the system is built, so the battle begins with that data in place.
    if (retry) {
      restore_user_data_blob();
    } else {
      store_user_data_blob();
    }
    return create(battle_initialize_t(stage, variant));
  });
}

bool start_map_test(std::string_view map) {
  return protect_call_bool([&] { return create(maptest_initialize_t(std::string(map))); });
}

void erase_retry() { erase_user_data_blob(); }

bool is_visible() {
  return protect_call_bool([] {
    const auto battle = battle_for("btl_is_visible", not_started::false_);
    const core::process_t* process = battle ? process_of(*battle) : nullptr;
    return process && process->renders;
  });
}

void set_visible(bool visible) {
  protect_call([&] {
    const auto battle = battle_for("btl_set_visible", not_started::nothing);
    if (!battle) return;
    if (core::process_t* process = process_of(*battle)) process->renders = visible;
    // Changes the started bit alone and keeps the other flags. This happens even when the battle
    // has no process to show or hide.
    battle->flags = visible ? battle->flags | core::flag::started : battle->flags & ~core::flag::started;
  });
}

bool is_active() {
  return protect_call_bool([] {
    const auto battle = battle_for("btl_is_active", not_started::false_);
    const core::process_t* process = battle ? process_of(*battle) : nullptr;
    return process && process->updates;
  });
}

void set_active(bool active) {
  protect_call([&] {
    const auto battle = battle_for("btl_set_active", not_started::nothing);
    core::process_t* process = battle ? process_of(*battle) : nullptr;
    if (!process) return;
    // Input is polled only on the change from inactive to active, before updates resume; a
    // repeated call with true does not poll again.
    if (active && !process->updates) PollInputAsync();
    process->updates = active;
  });
}

bool run() {
  protect_call([] {
    if (const auto battle = battle_for("btl_run_", not_started::nothing)) battle->start();
  });
  // The answer is true whether or not a battle was found or its start succeeded; the log alone
  // tells the difference.
  return true;
}

int32_t result() {
  const auto battle = find_battle();
  // Once the battle is gone its outcome is read from here, so a missing battle is normal and is
  // not logged.
  if (!battle) return core::last_result;
  // An exception counts as undecided, so it too reaches the script as -2.
  const int32_t status = protect_call_or([&] { return battle->result(); }, core::undecided);
  return status == core::undecided ? script_undecided : status;
}

bool release(int32_t status) {
  protect_call([&] {
    const auto battle = battle_for("btl_release_", not_started::nothing);
    if (!battle) return;
    // The status is decided while the battle is still running, ahead of the request to end its
    // process.
    battle->decide(status, 0);
    terminate_process(*battle);
  });
  return true;
}

void terminate() {
  protect_call([] {
    if (const auto battle = battle_for("btl_terminate", not_started::nothing)) terminate_process(*battle);
  });
}

void terminate_quietly() {
  protect_call([] {
    if (const auto battle = find_battle()) terminate_process(*battle);
  });
}

bool capture(std::string_view layer, int32_t order, float scale) {
  return protect_call_bool([&] {
    const auto battle = battle_for("btl_capture_", not_started::false_);
    if (!battle) return false;
    // Declared after the battle pointer and so destroyed before it: the process is released while
    // the system is still held.
    const process_hold_t hold(process_of(*battle));
    // The system takes the scale before the order, the reverse of this function's parameters.
    return battle->capture(layer, scale, order);
  });
}

std::string script_name() {
  return protect_call_or(
      [] {
        const auto battle = battle_for("btl_script_name", not_started::default_);
        // A missing battle and a failed call both give "battle", so the caller gets a usable name
        // in either case.
        return battle ? file_stem(battle->scripts.script_path().view()) : std::string("battle");
      },
      std::string("battle"));
}

void call(std::string_view event) {
  protect_call([&] {
    if (const auto battle = battle_for("btl_call_", not_started::nothing)) battle->call_event(basic_string_t(event));
  });
}

void look_label(std::string_view label, float seconds) {
  protect_call([&] {
    const auto battle = battle_for("btl_look_label_", not_started::nothing);
    if (!battle) return;
    // An unknown label still reaches look_at, with NaN in all three coordinates instead of a
    // position.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    math::Vector3 target{nan, nan, nan};
    if (const auto found = battle->labels.find(basic_string_t(label)); found != battle->labels.end()) {
      target = battle->cell_position(found->second);
    }
    battle->look_at(seconds, target);
  });
}

void look_unit(int32_t reference, float seconds) {
  protect_call([&] {
    const auto battle = battle_for("btl_look_unit_", not_started::nothing);
    if (!battle) return;
    // Shifted as unsigned, so a negative reference gives a kind of at least 0x80, which matches
    // neither branch and leaves the view alone.
    const uint32_t kind = static_cast<uint32_t>(reference) >> 24;
    if (kind == unit_id_kind) {
      battle->look_at(seconds, battle->unit_position(static_cast<uint32_t>(reference)));
    } else if (kind == selector_kind) {
      battle->look_at(seconds, battle->group_position(reference));
    }
  });
}

void speak_group(int32_t side, int32_t kind) {
  protect_call([&] {
    if (const auto battle = battle_for("btl_speak_group_", not_started::nothing)) {
      // The kind goes before the side here, unlike in the parameters above.
      battle->units->speak_group(kind, side, 0);
    }
  });
}

std::string id_to_text(int32_t id, bool comment) {
  if (!has_text(static_cast<uint32_t>(id))) return {};
  return std::string(comment ? get_text_list_item(id, text_item::short_description).view() : get_bt_text(id).view());
}

bool shown_or_absent() {
  return protect_call_bool(
      [] {
        const auto battle = find_battle();
        if (!battle) return true;
        const core::process_t* process = process_of(*battle);
        // A battle without a process counts as hidden; only the absence of a battle, or an
        // exception, gives true.
        return process && process->renders;
      },
      true);
}

std::shared_ptr<unit::unit_t> find_unit(int32_t id, const char* operation) {
  return protect_call_or(
      [&]() -> std::shared_ptr<unit::unit_t> {
        const auto battle = battle_for(operation, not_started::default_);
        if (!battle) return nullptr;
        // Two full passes let a battle id win over a unit number wherever the units stand in the
        // list: for 5, a last unit with battle id 5 is preferred to a first one with unit number
        // 5.
        const auto by_battle_id = battle->units->find_if(
            [&](const std::shared_ptr<unit::unit_t>& unit) { return unit->battle_id == static_cast<uint32_t>(id); });
        if (by_battle_id) return by_battle_id;
        return battle->units->find_if([&](const std::shared_ptr<unit::unit_t>& unit) { return unit->unit_id == id; });
      },
      nullptr);
}

// Only the player's command phase takes a selection.
bool select_unit(int32_t unit_id, const char* operation) {
  return protect_call_bool([&] {
    const auto battle = battle_for(operation, not_started::false_);
    if (!battle) return false;
    // The cast gives null both when there is no current phase and when another kind of phase is
    // running, and the selection is then refused.
    auto* phase = dynamic_cast<phase::manual::manual_phase_t*>(battle->current_phase.get());
    return phase && phase->select_unit(unit_id);
  });
}

void for_each_queried_unit(const std::function<void(const std::shared_ptr<unit::unit_t>&)>& visit,
                           const char* operation) {
  protect_call([&] {
    const auto battle = battle_for(operation, not_started::nothing);
    if (!battle) return;
    // An open detail view replaces the whole list. If its unit has gone, nothing is visited; there
    // is no fall back to the other units.
    if (const auto holder = battle->detail_unit_holder()) {
      if (const auto unit = holder->unit.lock()) visit(unit);
      return;
    }
    battle->units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
      // This filter applies to the list only; the unit of the detail view is visited even if dead
      // or immobile.
      if (!(unit->flags & unit::flag::immobile_object) && unit->logical()->alive) visit(unit);
    });
  });
}

}  // namespace velmo::battle::port
