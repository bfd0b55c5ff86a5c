/*
 * Decides whether a unit may speak, plays or collects its lines, and runs the anger gauge. Each
 * speaking path asks can_voice on the unit's snapshot first, so the sound layer gets only lines
 * that pass. Changes to anger or its conditions end by invalidating the snapshot, so that later
 * reads do not rest on old values.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/time/timer.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "device/sound/cache/playback.h"
#include "gamedata/rules/conditions.h"
#include "scenario/voice/voice_settings.h"

namespace velmo::battle::unit {
namespace {

namespace voice_kind {
constexpr int32_t none = 0;
constexpr int32_t defeated = 8;  ///< Said even by a unit that is no longer alive.
constexpr int32_t muffled = 22;  ///< Still said under the muffling condition.
constexpr int32_t dazed = 25;    ///< Still said under the dazing condition.
}  // namespace voice_kind

constexpr int32_t muffling_condition = 0x11000003;
constexpr int32_t dazing_condition = 0x11000006;
constexpr int32_t full_anger_condition = 0x11000106;
/// Tried in this order when the gauge bursts; the data decides which of them stay.
constexpr int32_t anger_conditions[] = {full_anger_condition, 0x11000105, 0x11000104};

constexpr float full_gauge = 100.0f;
// Lies below full_gauge, so that set_anger can never fill the gauge.
constexpr float highest_set_anger = 99.0f;
/// A voice permission holds this long.
constexpr double voice_check_interval = 1.0;

bool voices_silenced() { return sound::voice_level() <= 0; }

bool holds(const passive_view_t& view, int32_t id) {
  return std::ranges::any_of(view, [id](const passiveinf::passive_ptr& record) { return record->id == id; });
}

/// A zero scale would divide by zero; the smallest normal float takes its place.
float nonzero(float scale) { return scale == 0 ? std::numeric_limits<float>::min() : scale; }

}  // namespace

bool logical_t::can_voice(int32_t kind) {
  if (kind == voice_kind::none || (flags & flag::anonymous) || voices_silenced()) return false;
  // Passes before the checks of life, conditions and volume, and without looking up a voice
  // record.
  if (kind == voice_kind::defeated) return true;
  if (!alive) return false;
  // Each exempt kind escapes only its own condition: with both conditions held, kind 25 passes
  // here but fails the next check, and kind 22 fails here.
  if (kind != voice_kind::dazed && holds(*passives, dazing_condition)) return false;
  if (kind != voice_kind::muffled && holds(*passives, muffling_condition)) return false;
  const double now = GetAppTime();
  // Zero means undecided, positive granted, negative refused. A grant made at 10.0 answers calls
  // until 11.0, for any kind that got past the checks above.
  if (voice_permission != 0 && now < voice_check_time) return voice_permission > 0;
  voice_check_time = now + voice_check_interval;
  const bt_voice_t* record = find_voice(unit_id, kind);
  if (!record) return false;
  const std::string_view voice = record->voice_names()[0];
  voice_permission = !voices_silenced() && !voice.empty() && GetVoiceVolume(voice, false) > 0 ? 1 : -1;
  return voice_permission > 0;
}

double logical_t::anger() const {
  if (holds(*passives, full_anger_condition)) return full_gauge;
  // Stays just under 100, so a result of exactly 100 means that the full anger condition is held.
  return std::clamp(anger_gauge, 0.0, std::nextafter(static_cast<double>(full_gauge), 0.0));
}

sound::buffer_ptr unit_t::play_voice(int32_t kind) {
  if (!logical()->can_voice(kind)) return nullptr;
  return sound::play_voice_entry(unit_id, kind, 1.0f).buffer;
}

void unit_t::request_voice(std::vector<sound::voice_candidate_t>& requests, int32_t kind) {
  if (logical()->can_voice(kind)) requests.push_back({static_cast<uint16_t>(unit_id), kind});
}

sound::buffer_ptr units_t::speak_group(int32_t kind, int32_t side, int32_t excluded_unit_id) {
  std::vector<sound::voice_candidate_t> candidates;
  for_each([&](const std::shared_ptr<unit_t>& unit) {
    const std::shared_ptr<logical_t> snapshot = unit->logical();
    if (!snapshot->alive || (unit->side == side::player) != (side == side::player)) return;
    // Zero excludes nobody. The test is on unit_id, not battle_id, so all units sharing that
    // number stay silent.
    if (excluded_unit_id != 0 && unit->unit_id == excluded_unit_id) return;
    if (snapshot->can_voice(kind)) candidates.push_back({static_cast<uint16_t>(unit->unit_id), kind});
  });
  return sound::play_voices(candidates).buffer;
}

bool unit_t::gain_anger(float amount, int32_t raw) {
  const bool full = anger >= full_gauge;
  float gain = amount;
  if (raw == 0) {
    const float unit_scale = nonzero(anger_scale);
    const float race_scale = nonzero(race_record ? race_record->anger_scale : 0.0f);
    // The amount is a fraction of the gauge: 0.1 with both scales at 100 gives 10, and a unit
    // scale of 200 halves that to 5. A missing race record counts as a zero scale, which makes
    // even 0.1 fill the gauge at once.
    gain = static_cast<float>(static_cast<double>(amount / (unit_scale / 100) / (race_scale / 100)) * 100.0);
  }
  anger += std::max(gain, 0.0f);
  // Only the crossing counts: from 95, a gain of 10 returns true and leaves 0, the excess dropped.
  // A gauge that was full before the gain neither bursts nor resets.
  const bool burst = anger >= full_gauge && !full;
  if (burst) anger = 0.0f;
  invalidate_logical();
  return burst;
}

// A full gauge is left alone. Otherwise 150 is stored as 99 and -5 as 0.
void unit_t::set_anger(float value) {
  if (anger >= full_gauge) return;
  anger = std::clamp(value, 0.0f, highest_set_anger);
  invalidate_logical();
}

void unit_t::update_anger_condition(gameid::UNIT_ID source, const logical_t& snapshot) {
  passives.remove(condition_group::harmful);
  for (const int32_t id : anger_conditions) {
    // A record found under a different id is passed over, so no other condition slips in.
    if (const condition_record_t* record = find_condition(id); record && record->id == id) {
      passives.add_condition(*record, snapshot.rules_side, source, 0);
    }
  }
  invalidate_logical();
}

}  // namespace velmo::battle::unit
