#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/data/bytes.h"
#include "vlib/records/fld_array.h"

namespace velmo {

/// A record file that is read at its first use and kept sorted by the member `Key`, and within one key by `level_key`
/// where records have that. The member `Position`, if named, receives each record's place in the file.
///
///     record_table_t<bt_item_t, &bt_item_t::item_id, &bt_item_t::file_index> items("btItem");
///     const bt_item_t* item = items.find(id);
///
/// A missing or bad file is an empty table, and is not tried again. Records stay where they are until `reset`.
template <platform::Stored Record, auto Key, auto Position = nullptr>
class record_table_t {
 public:
  using key_t = std::remove_cvref_t<std::invoke_result_t<decltype(Key), Record>>;

  constexpr explicit record_table_t(std::string_view name) : name_(name) {}

  std::span<const Record> records() {
    if (!records_) records_ = load();
    return *records_;
  }

  /// The first record of that key, or null.
  const Record* find(key_t key) {
    const auto all = records();
    const auto found = std::ranges::lower_bound(all, key, {}, Key);
    return found != all.end() && (*found).*Key == key ? &*found : nullptr;
  }

  /// The last record of that key which applies at the level, or else its first. Null for an unknown key.
  const Record* find_at_level(key_t key, int32_t level) {
    const auto of_key = std::ranges::equal_range(records(), key, {}, Key);
    if (of_key.empty()) return nullptr;
    const auto later = std::ranges::upper_bound(of_key, level, {}, &Record::level_key);
    return &*(later == of_key.begin() ? later : later - 1);
  }

  void reset() { records_.reset(); }

 private:
  static bool precedes(const Record& a, const Record& b) {
    if constexpr (requires { a.level_key; }) {
      if (a.*Key == b.*Key) return a.level_key < b.level_key;
    }
    return a.*Key < b.*Key;
  }

  std::vector<Record> load() const {
    const fld_array_t file = fld_array_t::load(name_, true, sizeof(Record));
    std::vector<Record> records = file.records<Record>();
    if constexpr (!std::is_null_pointer_v<decltype(Position)>) {
      for (int32_t position = 0; Record & record : records) record.*Position = position++;
    }
    std::ranges::stable_sort(records, precedes);
    return records;
  }

  std::string_view name_;
  std::optional<std::vector<Record>> records_;
};

}  // namespace velmo
