#pragma once

#include <functional>

#include "battle/stage/unit_filter.h"
#include "battle/system/system.h"

namespace velmo::battle {

/// What a stage command runs with: the units of the event that runs it, a continuation for the script call that it may
/// queue, and whether the stage script itself is running.
struct system_t::command_context_t {
  unit_ref_t first;
  unit_ref_t second;
  std::function<void()> continuation;
  bool at_setup = false;
};

}  // namespace velmo::battle
