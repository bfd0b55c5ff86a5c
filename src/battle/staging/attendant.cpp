/*
 * Answers a null handle for every kind, puppet and scale.
 */
#include "battle/staging/attendant.h"

namespace velmo::battle {

std::shared_ptr<void> make_attendant(int32_t, unit::puppet_t&, float) { return nullptr; }

}  // namespace velmo::battle
