/*
 * Files the records of an action into the sets of a bundle and defines the orders those sets use.
 * Each add wraps its record in a shared pointer to const, and the set compares the values behind
 * the pointers. A record that is neither less nor greater than one already held is dropped, so
 * changing a comparison also changes what counts as a repeat.
 */
#include "battle/rules/reactions.h"

#include <tuple>

#include "battle/staging/immediate/singly.h"
#include "battle/unit/unit.h"
#include "gamedata/text/text_table.h"

namespace velmo::battle::activeinf {
namespace {

/// Condition ids show no name of their own.
constexpr uint32_t condition_family = 0x11;

std::string_view lap_name(int32_t passive_id) {
  // The empty name makes laps of different conditions between the same two units equal, so a
  // bundle keeps one of them.
  if (static_cast<uint32_t>(passive_id) >> 24 == condition_family) return {};
  return get_bt_text(passive_id);
}

template <class Record>
void insert(reaction_set_t<Record>& set, Record record) {
  set.insert(std::make_shared<const Record>(std::move(record)));
}

}  // namespace

bool operator<(const lap_t& a, const lap_t& b) {
  // std::less orders unrelated pointers reliably, which a bare < does not promise. The order
  // follows addresses and may differ between runs.
  if (a.shown_on != b.shown_on) return std::less<>{}(a.shown_on.get(), b.shown_on.get());
  if (a.other != b.other) return std::less<>{}(a.other.get(), b.other.get());
  return lap_name(a.passive_id) < lap_name(b.passive_id);
}

bool operator<(const speaks_t& a, const speaks_t& b) {
  const auto key = [](const voice_request_t& v) { return std::tie(v.character, v.kind); };
  // Relies on the lists being sorted: the same voices in another order would count as a second
  // record.
  return std::ranges::lexicographical_compare(a.voices, b.voices, {}, key, key);
}

// By battle id, so that summoned units appear in the order in which the battle numbered them.
bool operator<(const call_t& a, const call_t& b) {
  // Calls without a unit share the id 0, so a set keeps one of them at most.
  const auto id = [](const call_t& call) { return call.unit ? call.unit->battle_id : gameid::UNIT_ID{0}; };
  return id(a) < id(b);
}

void reaction_bundle_t::add(lap_t record) { insert(passives, std::move(record)); }
void reaction_bundle_t::add(text_t record) { insert(texts, std::move(record)); }
void reaction_bundle_t::add_kept(std::shared_ptr<void> object) {
  if (object) insert(kept, single_reaction_t<std::shared_ptr<void>>{std::move(object)});
}
void reaction_bundle_t::add_effect_name(basic_string_t name) {
  if (!name.empty()) insert(effect_names, single_reaction_t<basic_string_t>{std::move(name)});
}
void reaction_bundle_t::add(usered_reaction_t<voice_id> record) { insert(voices, std::move(record)); }
void reaction_bundle_t::add(speaks_t record) { insert(speaks, std::move(record)); }
void reaction_bundle_t::add(const singly_t& record) { insert(immediates, record); }
void reaction_bundle_t::add(call_t record) { insert(calls, std::move(record)); }

}  // namespace velmo::battle::activeinf
