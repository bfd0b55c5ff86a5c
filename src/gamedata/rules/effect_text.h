#pragma once

#include "gamedata/rules/active_table.h"
#include "vlib/text/basic_string.h"

namespace velmo {

/// The power of an attack or a repair in words, such as "Attack 120% +5". Empty for every other effect.
/// `coloured` wraps it in the mark-up for the colour of its kind of power.
basic_string_t describe_effect(const active_effect_t& effect, bool coloured);

/// The first description that is not empty.
basic_string_t describe_effect_list(const effect_list_t& effects, bool coloured);

}  // namespace velmo
