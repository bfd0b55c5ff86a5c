#include "battle/unit/passive_list.h"

namespace velmo::battle::unit {

std::shared_ptr<const passive_view_t> passive_list_t::snapshot() const { return std::make_shared<passive_view_t>(); }

}  // namespace velmo::battle::unit
