#pragma once

#include <memory>
#include <vector>

#include "battle/stage/stage_cmd_buffer.h"
#include "battle/system/system.h"
#include "vlib/packed/value.h"

namespace velmo::battle {

/// What an event runs: command lists of the stage file, each the list of one definition, run in the order of
/// definition. It keeps the file alive, since the lists are views into it.
struct system_t::stage_action_t {
  std::vector<deserialize_acp::value_t> command_lists;
  std::shared_ptr<stage_cmd_buffer_t> stage_buffer;

  /// Adds the list of one more definition, and takes the file anew.
  void add(const deserialize_acp::value_t& list, std::shared_ptr<stage_cmd_buffer_t> buffer) {
    command_lists.push_back(list);
    stage_buffer = std::move(buffer);
  }
};

}  // namespace velmo::battle
