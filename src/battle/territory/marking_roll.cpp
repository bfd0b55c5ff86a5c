/*
 * Decides how many hotspots to mark from the turn and two chances, each tested through its own
 * bag.
 */
#include "battle/territory/marking_roll.h"

#include "gamedata/tables/difficulties.h"

namespace velmo::battle::territory {

void marking_roll_t::set(int32_t first, int32_t last, double a, double b) {
  first_turn = first;
  last_turn = last;
  chance_a = a;
  chance_b = b;
  if (b > 0 && !bag_b) bag_b = std::make_unique<probability_bags_t>();
  if (!(b > 0)) bag_b.reset();
}

// Half-turns 8 and 9 are both turn 4 before the offset. From `last_turn` on the first chance is
// not tested, so at least one is marked.
int32_t marking_roll_t::roll(uint32_t half_turns) {
  const int64_t turn = int64_t{half_turns / 2} - turn_offset;
  if (turn < first_turn) return 0;
  const bt_difficulty_t& difficulty = current_difficulty_info();
  if (turn < last_turn && !bag_a.test(chance_a + difficulty.first_marking_bonus())) return 0;
  if (bag_b && bag_b->test(chance_b + difficulty.second_marking_bonus())) return 2;
  return 1;
}

}  // namespace velmo::battle::territory
