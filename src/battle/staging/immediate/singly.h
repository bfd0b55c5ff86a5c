#pragma once

#include <cstdint>
#include <memory>

namespace velmo::battle::unit {
class unit_t;
}

namespace velmo::battle::activeinf {

/// An immediate effect kind that an action leaves on one of its participants, with its value: a figure (negative for
/// a critical hit), the miss, a condition's visual. The staging fires it on the participant.
struct singly_t {
  std::shared_ptr<unit::unit_t> participant;
  int32_t kind = 0;
  int32_t value = 0;
};

/// By kind, then value, then the participant's battle id, so that a set of them keeps one of each.
bool operator<(const singly_t& a, const singly_t& b);

}  // namespace velmo::battle::activeinf
