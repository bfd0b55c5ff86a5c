/*
 * Loads the name records once, on the first lookup, and finds the one for a speaker. Record 0 is
 * the fallback, so the search begins at the second.
 */
#include "scenario/message/name_table.h"

#include <algorithm>
#include <vector>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "platform/data/byte_reader.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"
#include "scenario/message/metrics.h"

namespace {

constexpr size_t text_field_size = 32;
// Two text fields of 32 bytes and two 4-byte numbers. A shorter remainder is ignored: 150 bytes
// give two records.
constexpr size_t record_size = 72;

std::vector<NameRecord> LoadNameTable() {
  const platform::Bytes file = LoadFile(GetResourcePath(ResourceKey::Data, "mainName.dat")).value_or(platform::Bytes());
  std::vector<NameRecord> table;
  for (platform::ByteReader reader(file); reader.remaining() >= record_size;) {
    table.push_back({.name = std::string(reader.read_text_field(text_field_size)),
                     .format = std::string(reader.read_text_field(text_field_size)),
                     .indent = reader.read<int32_t>(),
                     .colour = reader.read<uint32_t>()});
  }
  // The lookup needs at least one record for front() and begin() + 1, even when the file is
  // missing.
  if (table.empty()) table.emplace_back();
  return table;
}

}  // namespace

std::string NameRecord::Format(std::string_view speaker) const {
  constexpr std::string_view placeholder = "%s";
  const size_t place = sjis::find(format, placeholder);
  // "[%s]" with "Ann" gives "[Ann]"; a format without the placeholder is shown unchanged.
  return place == std::string::npos ? format : std::string(format).replace(place, placeholder.size(), speaker);
}

// Multiplying as double keeps a huge indent from overflowing before it is clamped to 16 bits.
int NameRecord::Offset() const { return math::saturate<int16_t>(static_cast<double>(indent) * MessageLineHeight()); }

const NameRecord& GetNameRecord(std::string_view speaker) {
  static const std::vector<NameRecord> NameTable = LoadNameTable();
  const auto found = std::ranges::find(NameTable.begin() + 1, NameTable.end(), speaker, &NameRecord::name);
  return found == NameTable.end() ? NameTable.front() : *found;
}
