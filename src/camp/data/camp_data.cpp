/*
 * Reads three data files into vectors that live as long as the process, and answers lookups by
 * linear search over them. An empty vector is what marks a file as not loaded, so unloading is
 * just clearing. The two default-name functions load on demand; the item lookups and the grid
 * accessor do not, and find nothing until GameData_EnsureLoaded has run.
 */
#include "camp/data/camp_data.h"

#include <cstring>
#include <span>
#include <string_view>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "platform/text/sjis.h"
#include "vlib/random/shared_random.h"

namespace {

// Only the item file has a header; the other two start directly with their first record.
constexpr size_t item_file_header_size = 16;

std::vector<velmo::bt_item_t> camp_items;
std::vector<CampNameGridRow> name_grid;
std::vector<CampDefaultNames> default_names;

/// Fills `records` from a file of `header_size` bytes and then whole records, unless it already holds some.
template <class Record>
bool LoadRecords(std::vector<Record>& records, const char* file_name, size_t header_size) {
  // A file with no records also leaves the vector empty, so it counts as a success but is read
  // again on the next call.
  if (!records.empty()) return true;
  const auto file = LoadFile(GetResourcePath(ResourceKey::Data, file_name));
  if (!file) return false;
  // The length is compared first because the subtraction is unsigned: 10 bytes less a header of 16
  // would wrap to a huge number. After that, 142 bytes of name grid make 2 rows, while 150 leave a
  // remainder of 8 and are refused.
  if (file->size() < header_size || (file->size() - header_size) % sizeof(Record) != 0) {
    LogPrintf("%s size error.", file_name);
    return false;
  }
  records.resize((file->size() - header_size) / sizeof(Record));
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!records.empty())
    std::memcpy(static_cast<void*>(records.data()), file->data() + header_size, file->size() - header_size);
  return true;
}

const CampDefaultNames* FindDefaultNames(int32_t kind) {
  for (const CampDefaultNames& record : default_names) {
    if (record.kind == kind) return &record;
  }
  return nullptr;
}

std::string_view SlotText(const CampDefaultNames& record, size_t slot) { return sjis::from_field(record.names[slot]); }

}  // namespace

bool GameData_EnsureLoaded() {
  return LoadRecords(camp_items, "btItem.dat", item_file_header_size) && LoadRecords(name_grid, "gmInputName.dat", 0) &&
         LoadRecords(default_names, "gmDefaultName.dat", 0);
}

// The pointer leads into `camp_items` and dangles once GameData_UnloadCampData has run.
const velmo::bt_item_t* GameData_FindItem(int32_t item_id) {
  for (const velmo::bt_item_t& record : camp_items) {
    if (record.item_id == item_id) return &record;
  }
  return nullptr;
}

int32_t GameData_GetItemKind(int32_t item_id) {
  const velmo::bt_item_t* record = GameData_FindItem(item_id);
  return record ? static_cast<int32_t>(record->kind) : 0;
}

bool IsEquipmentOrSupplies(int32_t item_id) {
  const int32_t kind = GameData_GetItemKind(item_id);
  return kind == static_cast<int32_t>(velmo::item_kind_t::equipment) ||
         kind == static_cast<int32_t>(velmo::item_kind_t::supplies);
}

std::string GameData_RandomDefaultName(int32_t kind) {
  GameData_EnsureLoaded();
  const CampDefaultNames* record = FindDefaultNames(kind);
  if (!record) return "エラー１"_sjis;
  // Collecting the filled slots first gives gaps no weight and needs just one draw. With slots 0,
  // 3 and 7 filled, a draw of 5 gives 5 % 3 = 2, which is slot 7. The error returns come before
  // the draw, so they leave the shared generator where it was.
  std::vector<size_t> filled;
  for (size_t slot = 0; slot < record->names.size(); ++slot) {
    if (record->names[slot][0] != 0) filled.push_back(slot);
  }
  if (filled.empty()) return "エラー２"_sjis;
  return std::string(SlotText(*record, filled[velmo::shared_random().next() % filled.size()]));
}

std::string GameData_GetDefaultName(int32_t kind, int32_t index) {
  GameData_EnsureLoaded();
  const CampDefaultNames* record = FindDefaultNames(kind);
  if (!record) return "エラー３"_sjis;
  // The script's number is not trusted, and a full slot has no terminator of its own.
  if (index < 0 || index >= CampDefaultNames::slots) return {};
  return std::string(SlotText(*record, static_cast<size_t>(index)));
}

const std::vector<CampNameGridRow>& GameData_NameGrid() { return name_grid; }

void GameData_UnloadCampData() {
  camp_items.clear();
  name_grid.clear();
  default_names.clear();
}
