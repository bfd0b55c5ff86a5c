/*
 * Finds voice records by a key made of kind and character, and ranks the kinds by a list that is
 * built on first use from the records of character 0.
 */
#include "gamedata/voice/voice_table.h"

#include <vector>

#include "gamedata/tables/record_table.h"

namespace velmo {
namespace {

record_table_t<bt_voice_t, &bt_voice_t::key> voices("btVoice");
std::vector<int32_t> order_by_kind;

std::vector<int32_t> read_order(std::span<const bt_voice_t> records) {
  // Relies on the last record having the largest kind, as in a table sorted by key: a last key of
  // 0x00050003 gives 6 places.
  std::vector<int32_t> order(records.empty() ? 0 : records.back().kind() + 1);
  for (const bt_voice_t& record : records) {
    if (record.character() == 0) order[record.kind()] = record.kind_value;
  }
  return order;
}

}  // namespace

int32_t voice_order(int32_t kind) {
  if (order_by_kind.empty()) order_by_kind = read_order(load_bt_voice());
  return kind >= 0 && kind < std::ssize(order_by_kind) ? order_by_kind[kind] : 0;
}

std::span<const bt_voice_t> load_bt_voice() { return voices.records(); }

void unload_bt_voice() {
  order_by_kind.clear();
  voices.reset();
}

const bt_voice_t* battle::unit::find_voice(int32_t character, int32_t kind) {
  // The cast keeps a wide id out of the kind's bits: kind 2 and character 0x10005 give 0x00020005.
  return voices.find(static_cast<uint32_t>(kind) << bt_voice_t::kind_shift | static_cast<uint16_t>(character));
}

}  // namespace velmo
