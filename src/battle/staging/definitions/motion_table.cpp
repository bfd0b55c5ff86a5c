/*
 * Reads the motion definitions into one registry, finds them by number and lays their records out
 * in time. Loading turns each array into a definition whose anchors and hit mark point at records
 * that the registry owns. For a playing, the figure's timing first goes through `adjusted_timing`,
 * and `schedule` then resolves anchors and keys against the result. Unloading ends the life of all
 * definitions and records, so nothing may still point at them by then.
 */
#include "battle/staging/definitions/motion_table.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "gamedata/tables/definitions.h"
#include "vlib/packed/document.h"

namespace velmo::battle::motioninf {
namespace {

// Definitions refer to records by plain pointer. Each record has its own allocation, so its
// address holds while `records` grows.
struct registry_t {
  std::map<int32_t, motion_def> definitions;
  std::vector<std::unique_ptr<inf_t>> records;  ///< Owns every record read, also those of dropped definitions.
  deserialize_acp::document_t document;
};

registry_t& registry() {
  static registry_t instance;
  return instance;
}

using values_t = std::span<const deserialize_acp::value_t>;

// An index past the end reads as an empty value, so short records fall back to the readers'
// defaults. The empty value is static because a reference to it is returned.
const deserialize_acp::value_t& at(values_t values, size_t index) {
  static const deserialize_acp::value_t none;
  return index < values.size() ? values[index] : none;
}

float read_float(values_t values, size_t index, float fallback) {
  return deserialize_acp::as_float(at(values, index)).value_or(fallback);
}
double read_double(values_t values, size_t index, double fallback) {
  return deserialize_acp::as_double(at(values, index)).value_or(fallback);
}
int32_t read_int(values_t values, size_t index, int32_t fallback) {
  return deserialize_acp::as_int(at(values, index)).value_or(fallback);
}
basic_string_t read_string(values_t values, size_t index) {
  const deserialize_acp::value_t& value = at(values, index);
  return value.is_scalar() ? value.to_string() : basic_string_t();
}

/// Records are filed under the anchor and key of the last kind -2 record; none may be filed under a key that is not
/// a number or an anchor beyond the fourteen.
struct filing_t {
  // Records that come before any anchor record are thus filed at moment 0.
  int32_t anchor = 0;
  double key = 0;

  // A NaN key must stay out of the anchor maps: it compares false with everything and would break
  // their ordering.
  bool usable() const { return anchor >= 0 && anchor < anchor_count && !std::isnan(key); }
};

template <class Record>
Record& own(registry_t& r, std::unique_ptr<Record> record) {
  // Taken before the move, and valid after it, since moving the pointer leaves the record where it
  // is.
  Record& kept = *record;
  r.records.push_back(std::move(record));
  return kept;
}

/// A record of kinds 0 to 11 with its values, or null for another kind.
std::unique_ptr<inf_t> read_timed_record(int32_t kind, values_t v);

// Value 0 is the record's kind. A missing kind reads as -1, which no case handles, so the record
// is dropped.
void read_record(registry_t& r, motion_def& definition, filing_t& filing, values_t v) {
  const int32_t record_kind = read_int(v, 0, -1);
  switch (record_kind) {
    case kind::timing: {
      const double length = read_double(v, 1, unset_time);
      // A timing record without a length keeps the length of an earlier one, and the hits of
      // several such records add up.
      if (!std::isnan(length)) definition.length = length;
      for (const auto& hit : at(v, 2).elements()) {
        const auto time = deserialize_acp::as_double(hit);
        if (time && !std::isnan(*time)) definition.extra_hits.insert(*time);
      }
      return;
    }
    // An option record without a value means 1, while a definition without the record keeps 0.
    case kind::option: definition.option = read_int(v, 1, 1); return;
    case kind::hitmark: {
      auto& mark = own(r, std::make_unique<hitmark_t>());
      // Both bases have a member `kind`; this is the hit style, not the constant record kind.
      mark.hitmarkinf_t::kind = read_int(v, 1, 0);
      mark.first_factor = read_float(v, 2, 1);
      mark.sound = read_string(v, 3);
      mark.volume_factor = read_float(v, 4, 1);
      // A later hit mark replaces an earlier one. It is filed under no anchor, as `schedule` puts
      // it at the hits.
      definition.hitmark = &mark;
      return;
    }
    case kind::anchor: filing = {read_int(v, 1, 0), read_double(v, 2, 0)}; return;
    default: break;
  }
  std::unique_ptr<inf_t> record = read_timed_record(record_kind, v);
  if (!record) return;
  // The registry takes the record even when the filing is unusable; it is then never scheduled.
  const inf_t& kept = own(r, std::move(record));
  if (filing.usable()) definition.anchors[static_cast<size_t>(filing.anchor)][filing.key].push_back(&kept);
}

template <class Record>
std::unique_ptr<inf_t> make_look(values_t v) {
  auto look = std::make_unique<Record>();
  look->height = read_float(v, 1, 0);
  look->time = read_float(v, 2, 3);
  return look;
}

std::unique_ptr<inf_t> read_timed_record(int32_t record_kind, values_t v) {
  switch (record_kind) {
    case kind::sound: {
      auto sound = std::make_unique<sound_t>();
      sound->name = read_string(v, 1);
      sound->volume = read_float(v, 2, 1);
      return sound;
    }
    case kind::quake: {
      auto quake = std::make_unique<quake_t>();
      quake->amplitude = read_float(v, 1, 0.5f);
      quake->seconds = read_double(v, 2, 0.5);
      return quake;
    }
    case kind::dark: {
      auto dark = std::make_unique<dark_t>();
      dark->level = read_float(v, 1, 0.5f);
      dark->time = read_double(v, 2, unset_time);
      dark->fade_in = read_double(v, 3, 0.25);
      dark->fade_out = read_double(v, 4, 0.5);
      return dark;
    }
    case kind::step: {
      auto step = std::make_unique<step_t>();
      step->distance = read_float(v, 1, 0.49f);
      step->time = read_double(v, 2, unset_time);
      step->forward_time = read_double(v, 3, 0.1);
      step->back_time = read_double(v, 4, 0.1);
      return step;
    }
    case kind::effect: {
      auto effect = std::make_unique<effect_t>();
      effect->effect_id = read_int(v, 1, 0);
      // Looked up once, while loading; the record keeps only the pointer, so the steps must live
      // as long as the record is played.
      effect->steps = find_bt_effect(effect->effect_id);
      return effect;
    }
    case kind::singly: {
      auto singly = std::make_unique<singly_t>();
      singly->id = read_int(v, 1, 0);
      return singly;
    }
    case kind::speak: {
      auto speak = std::make_unique<speak_t>();
      speak->voice = read_int(v, 1, 0);
      return speak;
    }
    case kind::look_user: return make_look<look_user_t>(v);
    case kind::look_dest: return make_look<look_dest_t>(v);
    case kind::look_suffers: return make_look<look_suffers_t>(v);
    case kind::clear: {
      auto clear = std::make_unique<clear_t>();
      clear->level = read_float(v, 1, 0);
      clear->time = read_double(v, 2, unset_time);
      clear->fade_in = read_double(v, 3, 0.25);
      clear->fade_out = read_double(v, 4, 0.5);
      clear->which = read_int(v, 5, clear_t::hit_targets);
      return clear;
    }
    case kind::jump: {
      auto jump = std::make_unique<jump_t>();
      jump->ratio = read_float(v, 1, 0.49f);
      // The sixth value; the times take places 2 to 4 as in a step record.
      jump->spare = read_float(v, 5, 0);
      jump->time = read_double(v, 2, unset_time);
      jump->forward_time = read_double(v, 3, 0.1);
      jump->back_time = read_double(v, 4, 0.1);
      return jump;
    }
    default: return nullptr;
  }
}

// Needs at least one element, the name, or `subspan(1)` would reach past the end; the loader
// checks this. The filing starts anew for each definition.
motion_def read_definition(registry_t& r, values_t elements) {
  motion_def definition;
  definition.name = read_string(elements, 0).to_upper();
  filing_t filing;
  for (const auto& element : elements.subspan(1)) {
    if (element.is_array() && !element.elements().empty()) read_record(r, definition, filing, element.elements());
  }
  return definition;
}

double between(double from, double to, double k) { return from == to ? from : from + (to - from) * k; }

}  // namespace

void load_motion_table(const deserialize_acp::value_t& root) {
  registry_t& r = registry();
  for (const auto& [key, value] : root.members()) {
    if (!value.is_array() || value.elements().empty()) continue;
    motion_def definition = read_definition(r, value.elements());
    // When two keys give the same number, the first definition stays.
    r.definitions.try_emplace(id_of_key(key), std::move(definition));
  }
}

void load_motion_table() {
  registry_t& r = registry();
  // A read that yields no definitions leaves the table empty, so the next call reads again.
  if (!r.definitions.empty()) return;
  r.document = vdlDeserialize({.name = "btMotion"});
  if (r.document.root().is_object()) load_motion_table(r.document.root());
}

void unload_motion_table() {
  registry_t& r = registry();
  r.definitions.clear();
  r.records.clear();
  r.document = {};
}

// The pointer survives later insertions, since map entries don't move, but not an unload.
const motion_def* find_motion(int32_t number) {
  const auto& definitions = registry().definitions;
  const auto found = definitions.find(number);
  return found != definitions.end() ? &found->second : nullptr;
}

// Without hits, the first and last hit both fall on the launch, so anchors 2 and 3 act like 1.
// With launch 0.5, end 2 and hits at 0.8 and 1.4, anchor 3 with key -0.2 gives 1.2, and anchor 8
// with key 0.5 gives 0.65.
double anchor_moment(int32_t anchor, double k, const puppet::timing_t& timing) {
  const double s = timing.launch;
  const double e = timing.end;
  const double f = timing.hits.empty() ? s : timing.hits.front();
  const double l = timing.hits.empty() ? s : timing.hits.back();
  switch (anchor) {
    case 0: return k;
    case 1: return s + k;
    case 2: return f + k;
    case 3: return l + k;
    case 4: return e + k;
    case 5: return between(0, f, k);
    case 6: return between(0, l, k);
    case 7: return between(0, e, k);
    case 8: return between(s, f, k);
    case 9: return between(s, l, k);
    case 10: return between(s, e, k);
    case 11: return between(f, l, k);
    case 12: return between(f, e, k);
    case 13: return between(l, e, k);
    default: return unset_time;
  }
}

puppet::timing_t adjusted_timing(const motion_def& definition, const puppet::timing_t& figure_timing) {
  puppet::timing_t timing = figure_timing;
  // The length can only bring the end forward, never delay it. Hits beyond the new end remain.
  if (!std::isnan(definition.length)) timing.end = std::min(timing.end, timing.launch + definition.length);
  for (const double hit : definition.extra_hits) {
    const double at = hit + timing.launch;
    // The search needs sorted hits, and inserting at its answer keeps them sorted. A hit already
    // there isn't doubled: with launch 0.5 and a hit at 0.75, an extra hit of 0.25 adds nothing,
    // while one of 0.5 adds 1.0.
    const auto place = std::ranges::lower_bound(timing.hits, at);
    if (place == timing.hits.end() || *place != at) timing.hits.insert(place, at);
  }
  return timing;
}

motion_def::timed_t schedule(const motion_def& definition, const puppet::timing_t& timing) {
  // Keys of anchor 0 already are moments, so its map is copied as the start and its records come
  // first at a shared moment.
  motion_def::timed_t moments = definition.anchors[0];
  for (int32_t anchor = 1; anchor < anchor_count; ++anchor) {
    for (const auto& [key, records] : definition.anchors[static_cast<size_t>(anchor)]) {
      const double moment = anchor_moment(anchor, key, timing);
      // An unset time in the timing ends up here as NaN, which can't be a map key; those records
      // are left out.
      if (std::isnan(moment)) continue;
      // Records join only when their moments are exactly equal; the slightest rounding difference
      // makes a separate entry.
      auto& at = moments[moment];
      at.insert(at.end(), records.begin(), records.end());
    }
  }
  // Added after all anchors, so at a shared moment the hit mark follows the other records.
  if (definition.hitmark) {
    for (const double hit : timing.hits) {
      if (!std::isnan(hit)) moments[hit].push_back(definition.hitmark);
    }
  }
  return moments;
}

}  // namespace velmo::battle::motioninf
