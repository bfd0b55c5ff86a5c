/*
 * Serves the game's texts by group and id from one shared table, which the first lookup fills from
 * the packed file. The reader walks the groups and their entries, and stores single texts and
 * lists in separate maps. Groups and entries of an unexpected type are logged and skipped, so the
 * rest still loads. Unloading ends the life of texts that lookups returned from the table.
 */
#include "gamedata/text/text_table.h"

#include <map>
#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/system/shared_lock.h"
#include "gamedata/tables/definitions.h"
#include "gamedata/text/data_log.h"
#include "vlib/packed/parse.h"

namespace velmo {
namespace {

using deserialize_acp::value_t;

/// A group and an id within it.
using text_key_t = std::pair<int32_t, int32_t>;

struct text_table_t {
  std::map<text_key_t, basic_string_t> strings;
  std::map<text_key_t, std::vector<basic_string_t>> lists;
  bool needs_load = true;
} table;

const basic_string_t no_text;

class text_reader_t {
 public:
  void read_root(const value_t& root) {
    if (!root.is_object()) return log_warning(data_log_site(212), "btText unknown root type.");
    for (const auto& [key, group] : root.members()) read_group(id_of_key(key), group);
  }

 private:
  void read_group(int32_t number, const value_t& group) {
    if (!group.is_object()) return log_warning(data_log_site(218), "btText unknown group type.");
    for (const auto& [key, entry] : group.members()) {
      const text_key_t place{number, id_of_key(key)};
      if (entry.is_array()) {
        read_list(place, entry.elements());
      } else if (entry.is_string()) {
        table.strings[place] = intern(entry);
      } else {
        log_warning(data_log_site(240), "btText unknown value type. ", key);
      }
    }
  }

  void read_list(text_key_t place, std::span<const value_t> texts) {
    // The first text also answers plain lookups: for ["a", "b"], `get_text` gives "a", and
    // `get_text_list_item` gives "b" at index 1.
    if (!texts.empty()) table.strings[place] = intern(texts.front());
    // A list of one text gets no entry in `lists`, so `get_text_list_item` finds nothing for it
    // even at index 0.
    if (texts.size() < 2) return;
    for (auto& list = table.lists[place]; const value_t& text : texts) list.push_back(intern(text));
  }

  /// Many ids have the same labels, which then share one body.
  basic_string_t intern(const value_t& text) {
    // A null becomes `no_text` rather than being dropped, so the texts after it in a list keep
    // their indexes.
    return text.is_null() ? no_text : *seen_.insert(text.to_string()).first;
  }

  std::unordered_set<basic_string_t> seen_;
};

}  // namespace

const basic_string_t& get_text(int32_t group, int32_t id) {
  const basic_string_t* text = find_text(group, id);
  return text ? *text : no_text;
}

const basic_string_t* find_text(int32_t group, int32_t id) {
  if (table.needs_load) load_text_table();
  const auto found = table.strings.find({group, id});
  return found != table.strings.end() ? &found->second : nullptr;
}

const basic_string_t& get_text_list_item(int32_t id, size_t index) {
  if (table.needs_load) load_text_table();
  const auto found = table.lists.find({text_group::names, id});
  return found != table.lists.end() && index < found->second.size() ? found->second[index] : no_text;
}

void load_text_table() {
  const std::lock_guard lock(GetSharedLock());
  // Cleared before the file is read, so a failed load is not repeated at each lookup;
  // `unload_text_table` allows another try.
  if (!std::exchange(table.needs_load, false)) return;
  const auto file = LoadFile(GetResourcePath(ResourceKey::Data, "btText"));
  if (!file) return log_warning(data_log_site(205), "btText load error.");
  text_reader_t().read_root(deserialize_acp::parse(*file));
}

// A fresh table has `needs_load` set, so the next lookup reads the file again.
void unload_text_table() { table = {}; }

}  // namespace velmo
