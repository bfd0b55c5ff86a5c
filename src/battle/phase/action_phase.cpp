#include "battle/phase/phase.h"
#include "battle/system/system.h"

namespace velmo::battle::phase {
namespace {

/// The player chose to retry the battle: nothing follows.
constexpr int32_t retry_status = 2;

}  // namespace

void action_phase_t::next() {
  if (system->result() == retry_status) {
    set_phase(*system, nullptr);
    return;
  }
  set_phase(*system, MakeTurnEndPhaseHook(*system, side));
}

}  // namespace velmo::battle::phase
