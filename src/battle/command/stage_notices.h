#pragma once

#include "base/object/hook.h"

namespace velmo::battle {
class system_t;
}

namespace velmo::battle::phase::manual {

/// Queues the banners of the stage's title and of its two texts. Until the banners are there, nothing shows.
inline Hook<void(system_t& system)> ShowStageNoticeHook;

/// The stage's title and texts as banners, at the first call for a battle only.
void show_stage_notices_once(system_t& system);

}  // namespace velmo::battle::phase::manual
