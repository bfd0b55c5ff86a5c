#pragma once

#include <cstdint>
#include <map>

#include "vlib/random/random.h"
#include "vlib/random/shuffle_bag.h"

/// The rules' random streams: per side (1 the player's, 2 the other), kept between actions and battles until the rules
/// are reset.
namespace velmo::battle::activeinf {

enum class stream_t { misshit, immunity, reflection, attack_critical, repair_critical, theft };

/// The bags of the stream for a side; any side but 1 counts as 2.
probability_bags_t& stream(stream_t which, int32_t side);
/// The landing bags of a condition for the receiver's side.
probability_bags_t& landing_bags(int32_t condition_id, int32_t side);
/// The action-passive bags of a condition for the receiver's side.
probability_bags_t& action_passive_bags(int32_t condition_id, int32_t side);

/// The generator of the damage and repair jitter, and the one that shuffles protectors: each seeded at its first use
/// after the rules were last reset.
random_t& jitter_generator();
random_t& cover_generator();

/// Forgets every stream, both generators and the effects made of "btActive".
void reset_rule_streams();

}  // namespace velmo::battle::activeinf
