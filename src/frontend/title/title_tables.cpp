/*
 * Fills and reads the shared `Titles` tables. Names and balloon texts come from files of fixed
 * 64-byte rows, page counts from a plain run of 32-bit integers. A load that returns false leaves
 * the old table in place. The page functions work on the entry for `Titles.mode`, so the mode has
 * to be set after `LoadTitlePages`, which clears it.
 */
#include "frontend/title/title_tables.h"

#include <algorithm>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "platform/data/byte_reader.h"
#include "platform/text/split.h"

namespace {

constexpr size_t name_row_size = 64;

std::optional<platform::Bytes> LoadDataFile(std::string_view data_name) {
  const std::string path = GetResourcePath(ResourceKey::Data, data_name);
  if (path.empty() || !FindFile(path)) return std::nullopt;
  return LoadFile(path);
}

// A last piece shorter than a row is dropped: 130 bytes give two rows.
std::vector<std::string> ReadNameRows(platform::ByteView bytes) {
  std::vector<std::string> rows;
  platform::ByteReader reader(bytes);
  while (reader.remaining() >= name_row_size) rows.emplace_back(reader.read_text_field(name_row_size));
  return rows;
}

/// Grows the table of the current mode as far as it must, or answers null without a mode.
template <class Entry>
Entry* CurrentModeEntry(std::vector<Entry>& table) {
  if (Titles.mode < 0) return nullptr;
  // Modes skipped over get default entries: in mode 3, a table of one grows to four. The returned
  // pointer holds only until the table grows again.
  if (table.size() <= static_cast<size_t>(Titles.mode)) table.resize(static_cast<size_t>(Titles.mode) + 1);
  return &table[static_cast<size_t>(Titles.mode)];
}

}  // namespace

bool LoadTitleNames(std::string_view data_name) {
  const auto bytes = LoadDataFile(data_name);
  if (!bytes || bytes->size() < name_row_size) return false;
  Titles.names = ReadNameRows(*bytes);
  return true;
}

bool LoadTitleBalloons(std::string_view data_name) {
  const auto bytes = LoadDataFile(data_name);
  if (!bytes) return true;
  if (bytes->size() < name_row_size) return false;
  Titles.balloons = ReadNameRows(*bytes);
  return true;
}

bool LoadTitlePages(std::string_view data_name) {
  const auto bytes = LoadDataFile(data_name);
  if (!bytes || bytes->size() < sizeof(int32_t)) return false;
  platform::ByteReader reader(*bytes);
  Titles.page_counts = reader.read_array<int32_t>(reader.remaining() / sizeof(int32_t));
  Titles.pages.assign(Titles.page_counts.size(), std::nullopt);
  Titles.mode = -1;
  return true;
}

std::vector<std::string_view> TitleItemNames(int32_t item) {
  if (!IsTitleItemName(item)) return {};
  // Empty pieces keep their place, so a name's position still matches its menu entry and flag bit:
  // in "a++c", c is at 2. The views point into `Titles.names` and do not outlast a reload.
  return sjis::split(Titles.names[static_cast<size_t>(item)], "+", sjis::EmptyPieces::Keep);
}

bool IsTitleItemName(int32_t item) { return item >= 0 && static_cast<size_t>(item) < Titles.names.size(); }

void SetTitlePageCount(int32_t count) {
  if (int32_t* entry = CurrentModeEntry(Titles.page_counts)) *entry = count;
}

void SetTitlePage(int32_t page) {
  if (std::optional<int32_t>* entry = CurrentModeEntry(Titles.pages)) *entry = page;
}

int32_t GetTitlePage() {
  const auto mode = static_cast<size_t>(Titles.mode);
  if (Titles.mode < 0 || mode >= Titles.pages.size()) return -1;
  return Titles.pages[mode].value_or(-1);
}

void TurnTitlePage(int32_t step) {
  const auto mode = static_cast<size_t>(Titles.mode);
  if (Titles.mode < 0 || mode >= Titles.page_counts.size()) return;
  const int32_t count = Titles.page_counts[mode];
  if (count == -1) return;
  const int32_t page = GetTitlePage() + step;
  // Of 3 pages, 3 plus 1 gives 4 and wraps to 1, while 1 minus 1 gives 0 and wraps to 3.
  SetTitlePage(page < 1 ? count : page > count ? 1 : page);
}
