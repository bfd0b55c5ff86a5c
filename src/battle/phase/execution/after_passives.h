#pragma once

#include <memory>
#include <vector>

namespace velmo::battle::phase {

struct action_t;

/// The passives that an action calls up in its participants that still stand: an automatic repair mends HP or MP that
/// has fallen to its threshold, an automatic cleansing cures the harmful conditions of the group it watches. Answers
/// the nodes that show them; none when nothing acted.
std::vector<std::weak_ptr<void>> run_after_action_passives(const action_t& action);

}  // namespace velmo::battle::phase
