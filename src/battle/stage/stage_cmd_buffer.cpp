/*
 * Builds the name of a stage file, loads its bytes and parses them into the command tree that
 * stage setup walks.
 */
#include "battle/stage/stage_cmd_buffer.h"

#include <fmt/printf.h>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "vlib/object/pre_shared.h"
#include "vlib/packed/parse.h"

namespace velmo::battle {

// Members initialise in declaration order: the size is read before the bytes are moved, and the
// root is parsed from the member, not the parameter, so its views point into storage that lives as
// long as the object.
stage_cmd_buffer_t::stage_cmd_buffer_t(const std::shared_ptr<stage_cmd_buffer_t>&, platform::Bytes bytes)
    : size(static_cast<uint32_t>(bytes.size())),
      buffer(std::move(bytes)),
      root(deserialize_acp::parse(platform::ByteView(buffer))) {}

std::string stage_file_name(int32_t stage) { return fmt::sprintf("btS%05d.dat", stage); }

std::shared_ptr<stage_cmd_buffer_t> load_stage_file(int32_t stage) {
  auto bytes = LoadFile(GetResourcePath(ResourceKey::Data, stage_file_name(stage)));
  if (!bytes) return nullptr;
  return pre_shared::make<stage_cmd_buffer_t>(std::move(*bytes));
}

}  // namespace velmo::battle
