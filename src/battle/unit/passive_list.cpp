#include "battle/unit/passive_list.h"

namespace velmo::battle::unit {

void passive_list_t::add_innate(const std::array<int32_t, 2>&, int32_t, uint32_t) {}

std::shared_ptr<const passive_view_t> passive_list_t::snapshot() const { return std::make_shared<passive_view_t>(); }

}  // namespace velmo::battle::unit
