/*
 * Keeps the effects of "btActive" as lists by skill id; a reset runs the hook first, so dependants
 * forget their results before the table itself is dropped.
 */
#include "gamedata/rules/active_table.h"

#include "gamedata/tables/definition_table.h"

namespace velmo {
namespace {

definition_table_t<active_effect_t> effects("btActive", [](int32_t, const deserialize_acp::value_t& definition) {
  return read_active_effect(definition);
});

}  // namespace

const effect_list_t& find_effect_list(int32_t skill_id) { return effects.find(skill_id); }

const effect_table_t& get_active_table() { return effects.lists(); }

void reset_active_rules() {
  ResetActiveRulesHook();
  effects.reset();
}

}  // namespace velmo
