/*
 * Holds the random state of the battle rules in one static object, built at first use. The
 * accessors return references into it, so draws made in one action carry on in the next, until
 * reset_rule_streams replaces the whole object.
 */
#include "battle/rules/streams.h"

#include <array>
#include <optional>

#include "battle/rules/activeinf.h"

namespace velmo::battle::activeinf {
namespace {

constexpr int bag_size = 1000;
// Counted from the last enumerator, so theft must stay last or the array becomes too short for a
// stream added after it.
constexpr size_t stream_count = static_cast<size_t>(stream_t::theft) + 1;

using side_pair_t = std::array<probability_bags_t, 2>;
using by_condition_t = std::array<std::map<int32_t, probability_bags_t>, 2>;

struct streams_t {
  std::array<side_pair_t, stream_count> streams;
  by_condition_t landing;
  by_condition_t action_passives;
  std::optional<random_t> jitter;
  std::optional<random_t> cover;
};

streams_t& all_streams() {
  static streams_t streams;
  return streams;
}

size_t side_index(int32_t side) { return side == 1 ? 0 : 1; }

probability_bags_t& bags_for(by_condition_t& maps, int32_t condition_id, int32_t side) {
  auto& map = maps[side_index(side)];
  // An existing bag keeps its progress; the size is used only for a new entry. Map nodes do not
  // move, so references handed out earlier survive later insertions.
  return map.try_emplace(condition_id, bag_size).first->second;
}

random_t& seeded(std::optional<random_t>& generator) {
  if (!generator) generator.emplace();
  return *generator;
}

}  // namespace

probability_bags_t& stream(stream_t which, int32_t side) {
  return all_streams().streams[static_cast<size_t>(which)][side_index(side)];
}

probability_bags_t& landing_bags(int32_t condition_id, int32_t side) {
  return bags_for(all_streams().landing, condition_id, side);
}

probability_bags_t& action_passive_bags(int32_t condition_id, int32_t side) {
  return bags_for(all_streams().action_passives, condition_id, side);
}

random_t& jitter_generator() { return seeded(all_streams().jitter); }

random_t& cover_generator() { return seeded(all_streams().cover); }

void reset_rule_streams() {
  // This destroys the per-condition bags, so references to them must not be kept across a reset.
  all_streams() = streams_t();
  forget_activeinf_lists();
}

}  // namespace velmo::battle::activeinf
