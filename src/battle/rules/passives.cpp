/*
 * Searches a participant's snapshot for passives and leaves the traces of those that acted. The
 * searches answer false without a snapshot. show_passive puts a lap into the action's bundle and
 * then calls note_passive, which writes to the live unit. That step and request_voice do nothing
 * when there is no live unit.
 */
#include "battle/rules/passives.h"

#include "battle/unit/unit.h"
#include "gamedata/rules/conditions.h"

namespace velmo::battle::activeinf {
namespace {

/// The top byte of the ids of passive abilities.
constexpr uint32_t ability_family = 0x02;

}  // namespace

bool holds_source(const work_t& participant, int32_t id) {
  if (!participant.logical || !participant.logical->passives) return false;
  for (const passiveinf::passive_ptr& record : *participant.logical->passives) {
    if (record->id == id) return true;
  }
  return false;
}

bool holds_condition_flags(const work_t& participant, uint32_t flags) {
  if (!participant.logical || !participant.logical->passives) return false;
  for (const passiveinf::passive_ptr& record : *participant.logical->passives) {
    // One record must carry all the flags; two records with one flag each do not count together.
    // Flags of 0 match any record.
    if ((record->condition_flags & flags) == flags) return true;
  }
  return false;
}

void note_passive(const work_t& holder, int32_t passive_id) {
  // An id of 0x02000007 is noted, 0x11000007 is not. The unsigned cast keeps the shift from
  // extending a sign.
  if (static_cast<uint32_t>(passive_id) >> 24 != ability_family) return;
  if (const auto unit = holder.live_unit()) unit->passives.known_abilities.insert(passive_id);
}

void show_passive(compute_one_t& one, int32_t code, const work_t& shown_on, const work_t& other, const work_t& holder,
                  int32_t passive_id) {
  one.bundle(code).add(lap_t{shown_on.live_unit(), other.live_unit(), passive_id});
  note_passive(holder, passive_id);
}

void request_voice(work_t& participant, int32_t kind) {
  if (const auto unit = participant.live_unit()) unit->request_voice(participant.voice_requests, kind);
}

void request_condition_voice(work_t& participant, int32_t condition_id) {
  if (const int32_t kind = special_id_class(condition_id); kind != 0) request_voice(participant, kind);
}

}  // namespace velmo::battle::activeinf
