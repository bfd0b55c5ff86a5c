#pragma once

#include <cstdint>
#include <memory>

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::phase {

/// What an action did to one unit.
struct unit_result_t {
  std::weak_ptr<unit::unit_t> unit;
  std::weak_ptr<unit::unit_t> second;
  bool covered = false;
  std::weak_ptr<unit::unit_t> cover;
  bool hit = false;
  bool element_shown = false;
  int32_t element_group = 0;  ///< 0 to 5.
};

}  // namespace velmo::battle::phase
