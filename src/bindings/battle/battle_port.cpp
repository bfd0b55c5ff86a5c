/*
 * Publishes the battle port to scripts under fixed names, so those strings are the interface and
 * must match what scripts call. Many entries pass straight to a port function; the lambdas fill in
 * a missing argument, choose a flag or check a difficulty before it is stored.
 */
#include <optional>
#include <string_view>

#include "base/settings/options.h"
#include "battle/port/port.h"
#include "bindings/families.h"
#include "gamedata/tables/difficulties.h"

namespace bindings {
namespace {

namespace port = velmo::battle::port;

/// The selectable difficulty that the id names exactly.
bool IsDifficulty(int32_t id) { return velmo::find_difficulty_info(id).id == id; }

}  // namespace

void BindBattlePort(Module& module) {
  module.Function("IsSkipBattle", [] { return false; });
  module.Function("IsSkipTrain", [] { return false; });

  module.Function("btl_initialize_", port::start_battle);
  module.Function("btl_initialize_for_maptest_", port::start_map_test);
  module.Function("btl_erase_retry", port::erase_retry);
  module.Function("btl_run_", port::run);
  module.Function("btl_is_visible", port::is_visible);
  // A call without an argument counts as false, so btl_set_visible() hides.
  module.Function("btl_set_visible", [](std::optional<bool> visible) { port::set_visible(visible.value_or(false)); });
  module.Function("btl_is_active", port::is_active);
  module.Function("btl_set_active", [](std::optional<bool> active) { port::set_active(active.value_or(false)); });
  module.Function("btl_result_", port::result);
  module.Function("btl_release_", port::release);
  module.Function("btl_terminate", port::terminate);
  module.Function("btl_capture_", port::capture);
  module.Function("btl_script_name", port::script_name);

  module.Function("btl_call_", port::call);
  module.Function("btl_look_label_", port::look_label);
  module.Function("btl_look_unit_", port::look_unit);
  module.Function("btl_speak_group_", port::speak_group);

  // Both names share one lookup; the flag picks the comment instead of the name.
  module.Function("id_to_name", [](int32_t id) { return port::id_to_text(id, false); });
  module.Function("id_to_comment", [](int32_t id) { return port::id_to_text(id, true); });
  module.Function("get_btl_difficulty", [] { return velmo::current_difficulty_info().id; });
  module.Function("set_btl_difficulty", [](int32_t id) {
    // An id whose lookup yields a record with a different id is refused, and the stored difficulty
    // stays as it was.
    if (!IsDifficulty(id)) return false;
    BattleDifficulty = id;
    return true;
  });
  // The same test as in set_btl_difficulty, so true here means that the setter would accept the
  // id.
  module.Function("can_btl_difficulty", IsDifficulty);
}

}  // namespace bindings
