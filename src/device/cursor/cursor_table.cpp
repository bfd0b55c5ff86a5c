/*
 * Fills `CursorTable` from fixed-size records and selects the set in use. `CurrentCursorSet`
 * returns a pointer into the table, so loading again makes it invalid.
 */
#include "device/cursor/cursor_table.h"

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "platform/data/byte_reader.h"
#include "platform/text/sjis.h"

namespace {

struct CursorRecord {
  char name[64];
  char image[32];
  math::Size cell;
  std::array<math::Point, cursor_states> hot_spots;
  std::array<CursorSet::Animation, cursor_states> animations;
};
// The file is read as raw records: 64 + 32 + 8 + 16 * 8 + 16 * 8 = 360 bytes. A member of another
// size would shift all that follows it.
static_assert(sizeof(CursorRecord) == 360);

}  // namespace

bool LoadCursorTable() {
  CursorTable.clear();
  const auto file = LoadFile(GetResourcePath(ResourceKey::Data, "mainCursor.dat"));
  if (!file) return false;
  for (const auto& record : platform::ByteReader(*file).read_array<CursorRecord>(file->size() / sizeof(CursorRecord))) {
    CursorTable.push_back({std::string(sjis::from_field(record.name)), std::string(sjis::from_field(record.image)),
                           record.cell, record.hot_spots, record.animations});
  }
  // With 3 sets, an index of 5 becomes 2. A negative index stays, and selects no set.
  if (!CursorTable.empty() && CursorImage >= std::ssize(CursorTable)) CursorImage = int32_t(CursorTable.size() - 1);
  return true;
}

const CursorSet* CurrentCursorSet() {
  if (CursorImage < 0 || CursorImage >= std::ssize(CursorTable)) return nullptr;
  return CursorTable[CursorImage].UsesSystemCursor() ? nullptr : &CursorTable[CursorImage];
}
