/*
 * Turns `SinceSavePoint` into bytes for a save and back: a header of 12 bytes, then 8 for each
 * answer, so three answers take 36.
 */
#include "scenario/choice/progress.h"

#include <algorithm>

#include "platform/data/byte_reader.h"
#include "platform/data/byte_writer.h"
#include "script/state/system_flags.h"

namespace {

struct BlobHeader {
  uint32_t version = 1;
  int32_t pages = 0;
  uint32_t choice_count = 0;
};
// The structs are written as they lie in memory, so a changed size would make existing saves
// unreadable.
static_assert(sizeof(BlobHeader) == 12 && sizeof(RecordedChoice) == 8);

}  // namespace

size_t BuildChoiceRecordBlob(platform::Bytes& blob) {
  // Zero pages tell the reader that no replay is allowed; the answers are written all the same.
  const bool replays = SinceSavePoint.replay_allowed && !SystemFlags.manual_snapshots;
  platform::ByteWriter writer;
  writer.write(BlobHeader{.pages = replays ? SinceSavePoint.pages : 0,
                          .choice_count = static_cast<uint32_t>(SinceSavePoint.choices.size())});
  for (const RecordedChoice& choice : SinceSavePoint.choices) writer.write(choice);
  blob.insert(blob.end(), writer.bytes().begin(), writer.bytes().end());
  return writer.size();
}

platform::ByteView ReadChoiceRecordBlob(platform::ByteView blob) {
  // Cleared first, so bytes too short for a header leave no old progress behind.
  SinceSavePoint = {};
  if (blob.size() < sizeof(BlobHeader)) return {};
  platform::ByteReader reader(blob);
  const auto header = reader.read<BlobHeader>();
  // The count is held to whole records present: if 5 are announced and 20 bytes follow, 2 are read
  // and 4 bytes are handed back.
  const size_t count = std::min<size_t>(header.choice_count, reader.remaining() / sizeof(RecordedChoice));
  // The replay passes over the save point, so only the pages can tell that the next save may be replayed too.
  SinceSavePoint = {.pages = std::max(header.pages, 0),
                    .choices = reader.read_array<RecordedChoice>(count),
                    .replay_allowed = header.pages > 0};
  return blob.subspan(reader.position());
}
