#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "base/support/game_folder.h"
#include "platform/data/bytes.h"

/// Puts the sample game's tables into an installation. Other tables can then be written over them.
void WriteSampleTables(const GameFolder& folder);

/// A packed document from JSON, in which ids may be written as "0x01000001".
void WriteDocument(const GameFolder& folder, std::string_view name, std::string_view json);

/// A "btConfig" of zeros, but for these JSON values by id.
void WriteConfig(const GameFolder& folder, const std::map<int, std::string>& values);

void WriteRecordBytes(const GameFolder& folder, std::string_view name, platform::ByteView records, size_t record_size);

template <class Record>
void WriteRecords(const GameFolder& folder, std::string_view name, std::initializer_list<Record> records) {
  const platform::ByteView bytes(reinterpret_cast<const uint8_t*>(records.begin()), records.size() * sizeof(Record));
  WriteRecordBytes(folder, name, bytes, sizeof(Record));
}
