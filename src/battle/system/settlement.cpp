#include "battle/system/system.h"

namespace velmo::battle {

void system_t::settle() { settlement_pending = false; }

}  // namespace velmo::battle
