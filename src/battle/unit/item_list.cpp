#include "battle/unit/item_list.h"

namespace velmo::battle::unit {

void item_list_t::add_all(const std::vector<int32_t>&) {}

}  // namespace velmo::battle::unit
