#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle/stage/stage_action.h"
#include "battle/stage/unit_filter.h"
#include "battle/system/system.h"

namespace velmo::battle {

/// An event defined by the stage: it fires each time its trigger occurs, until its list runs opcode 2.
struct system_t::stage_event_t {
  bool active = true;
  stage_action_t action;
  /// Of the pass that last visited it; at first, the list's generation when it was defined, so that a pass already
  /// under way leaves it for the next one.
  uint32_t generation = 0;
  /// Asked before the event runs for a unit; empty but for the vitality events.
  std::function<bool(unit::unit_t&)> predicate;
};

using stage_events_t = std::vector<std::shared_ptr<system_t::stage_event_t>>;

/// Events by the filter of the units that fire them.
struct system_t::unit_event_list_t {
  std::map<unit_filter_t, stage_events_t> entries;
  uint32_t generation = 0;
};

}  // namespace velmo::battle
