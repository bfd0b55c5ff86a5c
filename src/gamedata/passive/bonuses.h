#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gamedata/passive/passiveinf.h"
#include "gamedata/stats/stat_block.h"

/// What a list of passive records adds up to. Each function passes over the kinds that do not concern it.
namespace velmo::passiveinf {

/// The element that most records give, `no_element` after a tie, and the default when none gives any.
int32_t element_of(int32_t default_element, std::span<const passive_ptr> records);

/// The ids of the granted skills, in order.
std::vector<int32_t> skills_of(std::span<const passive_ptr> records);

stat_block_t status_bonus(const stat_block_t& base, std::span<const passive_ptr> records);

/// The base only decides where a bonus applies: a record's `scale` multiplies the bonus gathered before it.
move_power_t move_power_bonus(const move_power_t& base, std::span<const passive_ptr> records);

}  // namespace velmo::passiveinf
