#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/data/bytes.h"
#include "vlib/packed/value.h"

namespace velmo::battle {

/// A decoded stage file "btS%05d.dat": the commands that build a battle. The command lists that events keep are views
/// into its bytes, so every stored event holds it; the battle itself keeps only a weak pointer.
class stage_cmd_buffer_t {
 public:
  stage_cmd_buffer_t(const std::shared_ptr<stage_cmd_buffer_t>& self, platform::Bytes bytes);
  stage_cmd_buffer_t(const stage_cmd_buffer_t&) = delete;
  stage_cmd_buffer_t& operator=(const stage_cmd_buffer_t&) = delete;

  const uint32_t size;                  ///< Of the file, in bytes.
  const platform::Bytes buffer;         ///< Never moved, so that `root` stays valid.
  const deserialize_acp::value_t root;  ///< Its commands when it is an array.
};

/// "btS00012.dat" for stage 12.
std::string stage_file_name(int32_t stage);

/// Loads and decodes the stage's file from the data folder; null, after a line in the log, when there is none.
std::shared_ptr<stage_cmd_buffer_t> load_stage_file(int32_t stage);

}  // namespace velmo::battle
