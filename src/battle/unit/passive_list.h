#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gamedata/passive/passiveinf.h"

namespace velmo::battle::unit {

class unit_t;

/// A unit's passive records, sorted by kind, as the rules see them at one moment.
using passive_view_t = std::vector<passiveinf::passive_ptr>;

/// A unit's passive records: from its innate sets, its items, its abilities and its conditions.
class passive_list_t {
 public:
  explicit passive_list_t(unit_t& owner) : owner_(&owner) {}

  /// The passive sets that the unit is born with, as its side and flags allow.
  void add_innate(const std::array<int32_t, 2>& ids, int32_t side, uint32_t flags);

  /// The records now, sorted by kind. Never null.
  std::shared_ptr<const passive_view_t> snapshot() const;

 private:
  unit_t* owner_;
};

}  // namespace velmo::battle::unit
