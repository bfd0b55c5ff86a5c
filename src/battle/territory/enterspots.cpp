#include "battle/territory/territory.h"

namespace velmo::battle::territory {

unit_enterspot_t::unit_enterspot_t(const std::shared_ptr<unit_enterspot_t>& self, unit_filter_t filter,
                                   std::vector<grid::grid_i> cells)
    : enterspot_t(self, std::move(cells)), filter(normalised(std::move(filter))) {}

bool unit_enterspot_t::accepts(const unit::unit_t& unit) { return match_unit_filter(filter, unit); }

}  // namespace velmo::battle::territory
