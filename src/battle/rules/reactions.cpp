#include "battle/rules/reactions.h"

#include <tuple>

namespace velmo::battle::activeinf {

bool operator<(const singly_t& a, const singly_t& b) {
  if (std::tie(a.kind, a.value) != std::tie(b.kind, b.value))
    return std::tie(a.kind, a.value) < std::tie(b.kind, b.value);
  return a.participant.owner_before(b.participant);
}

}  // namespace velmo::battle::activeinf
