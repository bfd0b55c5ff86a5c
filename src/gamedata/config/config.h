#pragma once

#include <cstdint>

#include "gamedata/config/config_ids.h"
#include "vlib/value/value.h"

/// The tuning numbers of "btConfig": `get_config_float(config_id::critical_chance, 0.05f)`.
/// The fallback applies only where the document has no number, so a zero in it is a zero.
namespace velmo {

int32_t get_config_int(int32_t id, int32_t fallback);
float get_config_float(int32_t id, float fallback);
double get_config_double(int32_t id, double fallback);

/// Null beyond the end of the document.
const value_t* find_config_entry(int32_t id);

/// Loads and checks the document unless it is loaded. One that cannot be read is logged and counts as empty.
void load_config_table();
void unload_config_table();

}  // namespace velmo
