#pragma once

#include <cstdint>

#include "gamedata/passive/passiveinf.h"
#include "vlib/packed/value.h"

namespace velmo::passiveinf {

/// What "btPassive" lists for an ability, an item or a condition. An unknown id has nothing.
const passive_list_t& find_passives(int32_t id);

/// The record for [kind, fields...] or [1, param, [kind, fields...]]. Null for anything else.
passive_ptr make_passive(int32_t id, const deserialize_acp::value_t& definition);

void load_passive_table();

/// Records live on with whoever holds them.
void unload_passive_table();

}  // namespace velmo::passiveinf
