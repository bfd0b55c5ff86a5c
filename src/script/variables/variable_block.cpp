/*
 * Writes variables as a header followed by entries, each a terminated name and eight bytes of
 * value, and reads them back. The header's total size tells SetData where the block ends, so that
 * it can hand the rest of the data to its caller. LoadScriptData touches sound, music and
 * permissions only after that has succeeded.
 */
#include "script/variables/variable_block.h"

#include "base/log/log.h"
#include "device/sound/music/music.h"
#include "device/sound/system_sounds.h"
#include "platform/data/byte_reader.h"
#include "script/state/scene_state.h"
#include "script/state/system_flags.h"

namespace {

constexpr uint32_t block_magic = 0x20524353;  // "SCR "

struct BlockHeader {
  uint32_t magic = block_magic;
  uint32_t version = 1;
  uint32_t total_size = 0;
};
static_assert(sizeof(BlockHeader) == 12);

VariableStore ReadEntries(platform::ByteView entries) {
  VariableStore store;
  for (platform::ByteReader reader(entries); !reader.at_end();) {
    const std::string_view name = reader.read_terminated_text();
    // If a name occurs twice, emplace keeps the first value.
    store.emplace(name, reader.read<uint64_t>());
  }
  return store;
}

}  // namespace

void Script::GetData(platform::ByteWriter& writer) {
  const size_t start = writer.size();
  writer.write(BlockHeader{});
  for (const auto& [name, bits] : LocalVariables()) writer.write_terminated_text(name).write(bits);
  // The size is known only now, so the header is written twice. It counts itself: without
  // variables it is 12.
  writer.patch(start, BlockHeader{.total_size = static_cast<uint32_t>(writer.size() - start)});
}

std::optional<platform::ByteView> Script::SetData(platform::ByteView data, VariableStore& store) try {
  store.clear();
  platform::ByteReader reader(data);
  const auto header = reader.read<BlockHeader>();
  // A size below 12 would wrap around in the unsigned subtraction below.
  if (header.magic != block_magic || header.total_size < sizeof header) return std::nullopt;
  // The entries are collected in a separate store, so one that breaks off midway leaves this store
  // empty, not half filled.
  store = ReadEntries(reader.read_bytes(header.total_size - sizeof header));
  return data.subspan(header.total_size);
} catch (const platform::MalformedData&) {
  return std::nullopt;
}

std::optional<platform::ByteView> LoadScriptData(platform::ByteView data) {
  const auto rest = Script::SetData(data);
  if (!rest) {
    LogPrintf("%s:%s: error. Script::SetData", "script", "LoadScriptData");
    return std::nullopt;
  }
  PlaySystemSound(SystemSound::Confirm);
  SystemFlags.load_allowed = SystemFlags.save_allowed = SystemFlags.title_allowed = true;
  SystemFlags.posting_allowed = false;
  MusicStop();
  // The loaded "MusicNo" may already hold the number that is requested next, though nothing plays
  // any more.
  MusicRestartForced = true;
  return rest;
}
