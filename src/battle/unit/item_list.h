#pragma once

#include <cstdint>
#include <vector>

namespace velmo::battle::unit {

class unit_t;

/// The items a unit carries in battle, up to its capacity.
class item_list_t {
 public:
  item_list_t(unit_t& owner, int32_t capacity) : owner_(&owner), capacity_(capacity) {}

  /// Adds every id that is not 0, with the owner as its source.
  void add_all(const std::vector<int32_t>& ids);

 private:
  unit_t* owner_;
  int32_t capacity_;
};

}  // namespace velmo::battle::unit
