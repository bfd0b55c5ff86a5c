#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace velmo::battle {
class system_t;
namespace unit {
class unit_t;
}
}  // namespace velmo::battle

/// What scripts and the rest of the program ask of the battle that runs. The port keeps no state but the retry
/// snapshot and the last result; it finds the battle on the process stack each time. Every call is protected: an
/// exception is logged and the call answers its default.
namespace velmo::battle::port {

/// The battle of the process "Battle", or null.
std::shared_ptr<system_t> find_battle();

// Starting. They log their own failures and answer false.
bool start_battle(int32_t stage, bool variant, bool retry);
bool start_map_test(std::string_view map);
void erase_retry();

// These log that no battle is started when none runs, and answer their default.
bool is_visible();
void set_visible(bool visible);
bool is_active();
void set_active(bool active);
bool run();
int32_t result();
bool release(int32_t status);
void terminate();
bool capture(std::string_view layer, int32_t order, float scale);
std::string script_name();
void call(std::string_view event);
void look_label(std::string_view label, float seconds);
void look_unit(int32_t reference, float seconds);
void speak_group(int32_t side, int32_t kind);

/// The name or the comment of an id of the battle texts, or empty.
std::string id_to_text(int32_t id, bool comment);

/// No battle runs, or it is shown.
bool shown_or_absent();

/// Ends the running battle without a word when there is none.
void terminate_quietly();

// What the game-data queries ask of the running battle, each in a protected call that logs under the operation.

/// The unit of that battle id, or of that unit number; null.
std::shared_ptr<unit::unit_t> find_unit(int32_t id, const char* operation);
/// Whether the battle's command phase took the unit as its selection.
bool select_unit(int32_t id, const char* operation);
/// The unit of the detail view while it is shown, else every counted, living unit, in the battle's order.
void for_each_queried_unit(const std::function<void(const std::shared_ptr<unit::unit_t>&)>& visit,
                           const char* operation);

}  // namespace velmo::battle::port
