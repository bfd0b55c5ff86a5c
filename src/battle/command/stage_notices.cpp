#include "battle/command/stage_notices.h"

#include <memory>

#include "battle/notice/notice.h"
#include "battle/system/system.h"

namespace velmo::battle::phase::manual {
namespace {

/// The battle whose notice has shown; a new battle is never taken for it.
std::weak_ptr<core::core_t> noticed_battle;

}  // namespace

void show_stage_notices_once(system_t& system) {
  const std::shared_ptr<core::core_t> battle = system.shared_from_this();
  if (noticed_battle.lock() == battle) return;
  noticed_battle = battle;
  notice::show_stage_notice(system);
}

}  // namespace velmo::battle::phase::manual
