#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "platform/data/byte_reader.h"
#include "platform/data/byte_writer.h"
#include "platform/files/game_path.h"
#include "platform/text/sjis.h"

/// A file in the save folder that holds one list for each script, and outlasts every saved game. An item is a number,
/// or a list of them.
template <class Item>
class ScriptRecord {
 public:
  explicit ScriptRecord(int file_number) : file_number_(file_number) {}

  /// The list of a script, which is known by its base name. Null when the file exists and cannot be read.
  std::vector<Item>* ListOf(std::string_view script_path) {
    if (!loaded_ && !Load()) return nullptr;
    const std::string_view name = platform::without_extension(platform::file_name(script_path));
    const auto found = std::ranges::find_if(
        entries_, [&](const Entry& entry) { return sjis::equal_ignoring_case(entry.script, name); });
    return found != entries_.end() ? &found->items : &entries_.emplace_back(Entry{std::string(name), {}}).items;
  }

  bool Save() const {
    platform::ByteWriter writer;
    Write(writer, entries_);
    return SaveFile(Path(), writer.bytes());
  }

  void Unload() {
    entries_.clear();
    loaded_ = false;
  }

 private:
  struct Entry {
    std::string script;
    std::vector<Item> items;
  };

  std::string Path() const { return GetResourcePath(ResourceKey::Save, file_number_); }

  bool Load() {
    if (!FindFile(Path())) return loaded_ = true;
    const auto file = LoadFile(Path());
    if (!file) return false;
    try {
      platform::ByteReader reader(*file);
      entries_ = Read<std::vector<Entry>>(reader);
      return loaded_ = true;
    } catch (const platform::MalformedData&) {
      if (!std::exchange(damage_logged_, true)) LogPrintf("%s is damaged.", Path());
      return false;
    }
  }

  // A list grows as its items are read, so a false count ends at the end of the file.
  template <class T>
  static T Read(platform::ByteReader& reader) {
    if constexpr (std::integral<T>) {
      return reader.read<T>();
    } else if constexpr (std::same_as<T, Entry>) {
      return {std::string(reader.read_terminated_text()), Read<std::vector<Item>>(reader)};
    } else {
      T list;
      for (auto left = reader.read<uint32_t>(); left > 0; --left) list.push_back(Read<typename T::value_type>(reader));
      return list;
    }
  }

  template <class T>
  static void Write(platform::ByteWriter& writer, const T& value) {
    if constexpr (std::integral<T>) {
      writer.write(value);
    } else if constexpr (std::same_as<T, Entry>) {
      Write(writer.write_terminated_text(value.script), value.items);
    } else {
      writer.write(static_cast<uint32_t>(value.size()));
      for (const auto& item : value) Write(writer, item);
    }
  }

  int file_number_;
  std::vector<Entry> entries_;
  bool loaded_ = false;
  bool damage_logged_ = false;
};
