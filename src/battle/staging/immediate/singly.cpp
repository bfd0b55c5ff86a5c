#include "battle/staging/immediate/singly.h"

#include <tuple>

#include "battle/unit/unit.h"

namespace velmo::battle::activeinf {
namespace {

/// A record without a participant comes first.
int64_t identity(const std::shared_ptr<unit::unit_t>& unit) { return unit ? int64_t{unit->battle_id} : -1; }

}  // namespace

bool operator<(const singly_t& a, const singly_t& b) {
  return std::tuple(a.kind, a.value, identity(a.participant)) < std::tuple(b.kind, b.value, identity(b.participant));
}

}  // namespace velmo::battle::activeinf
