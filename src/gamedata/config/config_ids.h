#pragma once

#include <array>
#include <cstdint>

/// The places in "btConfig". A name that begins a run of values says how the run goes on.
namespace velmo::config_id {

// Repair at the start of a turn. Each is a run of three: a share of the maximum, a further share for each count, and
// a fixed amount.
constexpr int32_t hp_turn_repair = 0;
constexpr int32_t mp_turn_repair = 3;
constexpr int32_t hp_turn_repair_in_territory = 6;
constexpr int32_t mp_turn_repair_in_territory = 9;

// Miasma gained at the player's upkeep.
constexpr int32_t miasma_per_turn = 12;
constexpr int32_t miasma_per_hotspot = 13;
constexpr int32_t miasma_bonus = 14;

// A unit's share in the experience of a victory.
constexpr int32_t exp_share_start = 15;
constexpr int32_t exp_share_limit = 16;
constexpr int32_t exp_share_gain = 17;  ///< Divided among the units.

constexpr int32_t critical_chance = 19;
constexpr int32_t critical_bonus = 20;
constexpr int32_t exposed_target_bonus = 21;  ///< Against the third standard condition.
constexpr int32_t damage_jitter = 22;
constexpr int32_t battle_random_factor = 23;
constexpr int32_t heavy_hit_share = 24;
constexpr int32_t second_weakness_factor = 25;
constexpr int32_t first_weakness_factor = 26;
constexpr int32_t stolen_money_factor = 27;
constexpr int32_t long_range_rings = 28;
constexpr int32_t water_jump_bonus = 29;

constexpr int32_t element_advantage = 31;
constexpr int32_t element_disadvantage = 32;
constexpr int32_t flying_target_bonus = 33;  ///< Plus the attack's element, 0 to 5.
constexpr int32_t foreign_element_penalty = 39;
constexpr int32_t attacker_on_water_bonus = 40;  ///< For element 5, as is the next.
constexpr int32_t target_on_water_penalty = 41;

constexpr int32_t first_item_chance = 43;
constexpr int32_t second_item_chance = 44;
constexpr int32_t main_unit_capacity = 45;
constexpr int32_t other_unit_capacity = 46;
constexpr int32_t obscure_unit_capacity = 47;
constexpr int32_t exp_factor_by_level_gap = 60;  ///< Plus the defeated unit's lead in levels, -5 to 5.
constexpr int32_t level_cap = 66;
constexpr int32_t expanded_level_cap = 67;

// The weights of the four outcomes of a fortune.
constexpr int32_t fortune_weights = 69;
constexpr int32_t raised_fortune_weights = 73;

// The shares below which the automatic opponent thinks of repair.
constexpr int32_t ai_hp_repair_threshold = 78;
constexpr int32_t ai_mp_repair_threshold = 79;

constexpr int32_t scaled_unit_size = 87;

/// These hold the integer 0 and close the groups above, so that a document whose values have shifted is noticed.
constexpr std::array<int32_t, 7> checkers = {18, 30, 42, 68, 77, 80, 88};

}  // namespace velmo::config_id
