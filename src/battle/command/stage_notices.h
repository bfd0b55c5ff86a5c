#pragma once

namespace velmo::battle {
class system_t;
}

namespace velmo::battle::phase::manual {

/// The stage's title and texts as banners, at the first call for a battle only.
void show_stage_notices_once(system_t& system);

}  // namespace velmo::battle::phase::manual
