#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "gamedata/tables/definitions.h"
#include "vlib/packed/document.h"

namespace velmo {

/// A packed document that lists definitions by id, read at its first use. Of two entries for one id the first counts.
template <class Item>
class definition_table_t {
 public:
  using list_t = std::vector<Item>;

  /// Gives nothing for a definition that is to be passed over.
  using factory_t = std::optional<Item> (*)(int32_t id, const deserialize_acp::value_t& definition);

  definition_table_t(std::string_view name, factory_t make) : name_(name), make_(make) {}

  const std::map<int32_t, list_t>& lists() {
    if (lists_.empty()) load();
    return lists_;
  }

  /// Empty for an unknown id.
  const list_t& find(int32_t id) {
    const auto found = lists().find(id);
    return found != lists_.end() ? found->second : nothing_;
  }

  void reset() { lists_.clear(); }

 private:
  /// Keeps a table without entries from being read again.
  static constexpr int32_t placeholder_id = -1;

  void load() {
    const auto document = vdlDeserialize({.name = name_});
    for (const auto& [key, entry] : document.root().members()) {
      const int32_t id = id_of_key(key);
      lists_.try_emplace(id, read_list(id, entry));
    }
    if (lists_.empty()) lists_.try_emplace(placeholder_id);
  }

  list_t read_list(int32_t id, const deserialize_acp::value_t& entry) const {
    list_t items;
    for (const auto& definition : definitions_in(entry)) {
      if (auto item = make_(id, definition)) items.push_back(std::move(*item));
    }
    return items;
  }

  std::string_view name_;
  factory_t make_;
  std::map<int32_t, list_t> lists_;
  const list_t nothing_;
};

}  // namespace velmo
