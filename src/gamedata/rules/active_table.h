#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/object/hook.h"
#include "gamedata/rules/active_effect.h"

namespace velmo {

using effect_list_t = std::vector<active_effect_t>;
using effect_table_t = std::map<int32_t, effect_list_t>;

/// The effects of a skill in the order in which they act. An unknown skill has none.
const effect_list_t& find_effect_list(int32_t skill_id);

/// "btActive" by skill id.
const effect_table_t& get_active_table();

/// Has the battle's rules forget what they made of the table, and reset their random streams.
inline Hook<void()> ResetActiveRulesHook;

/// Drops the table, so that its next use reads it again.
void reset_active_rules();

}  // namespace velmo
