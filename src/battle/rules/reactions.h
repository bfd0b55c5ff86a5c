#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "battle/rules/work.h"
#include "battle/staging/immediate/singly.h"
#include "gamedata/grid/cell.h"
#include "gamedata/rules/skills.h"
#include "vlib/text/basic_string.h"

namespace velmo {
/// The kind of line that a unit says.
using voice_id = int32_t;
}  // namespace velmo

namespace velmo::battle::activeinf {

/// A passive ability that shows on a unit, with the other unit of its action; a condition's id shows no name.
struct lap_t {
  std::shared_ptr<unit::unit_t> shown_on;
  std::shared_ptr<unit::unit_t> other;
  int32_t passive_id = 0;
};
/// By the first unit, the second, then the passive's name.
bool operator<(const lap_t& a, const lap_t& b);

/// A message of the action.
struct text_t {
  int32_t number = 0;
  basic_string_t text;

  auto operator<=>(const text_t&) const = default;
};

/// A thing that the staging shows or keeps alive: a condition's visual, a summoned unit, an effect's name.
template <class Value>
struct single_reaction_t {
  Value value;

  auto operator<=>(const single_reaction_t&) const = default;
};

/// Something that concerns one participant: a line of a kind that it says.
template <class Value>
struct usered_reaction_t {
  std::shared_ptr<unit::unit_t> participant;
  Value value{};

  /// By value, then participant.
  friend bool operator<(const usered_reaction_t& a, const usered_reaction_t& b) {
    if (a.value != b.value) return a.value < b.value;
    return a.participant.owner_before(b.participant);
  }
};

/// Several participants who would like to speak; one of them will.
struct speaks_t {
  std::vector<voice_request_t> voices;  ///< Sorted, without repeats.
};
bool operator<(const speaks_t& a, const speaks_t& b);

/// A unit that a summon made, faded until the staging shows it.
struct call_t {
  std::shared_ptr<unit::unit_t> unit;
  std::shared_ptr<double> fade;  ///< The unit's held fade value, 0 until the staging fades it in.
};
bool operator<(const call_t& a, const call_t& b);

/// Compares shared records by their values, so that a set keeps one of each.
struct by_value_t {
  template <class Record>
  bool operator()(const std::shared_ptr<const Record>& a, const std::shared_ptr<const Record>& b) const {
    return *a < *b;
  }
};

template <class Record>
using reaction_set_t = std::set<std::shared_ptr<const Record>, by_value_t>;

/// What the staging shows of one reaction code, each collection ordered and free of repeats.
struct reaction_bundle_t {
  reaction_set_t<lap_t> passives;
  reaction_set_t<text_t> texts;
  reaction_set_t<single_reaction_t<std::shared_ptr<void>>> kept;  ///< By identity.
  reaction_set_t<single_reaction_t<basic_string_t>> effect_names;
  reaction_set_t<usered_reaction_t<voice_id>> voices;
  reaction_set_t<speaks_t> speaks;
  reaction_set_t<singly_t> immediates;
  reaction_set_t<call_t> calls;

  void add(lap_t record);
  void add(text_t record);
  void add_kept(std::shared_ptr<void> object);
  void add_effect_name(basic_string_t name);
  void add(usered_reaction_t<voice_id> record);
  void add(speaks_t record);
  void add(const singly_t& record);
  void add(call_t record);
};

/// The reaction codes, in the order in which the staging plays them.
namespace reaction_code {
inline constexpr int32_t shown = 1;  ///< Passives, visuals, effect names, pain.
inline constexpr int32_t miss = 2;
inline constexpr int32_t first_figure = 4;
inline constexpr int32_t second_figure = 5;
inline constexpr int32_t theft = 6;
inline constexpr int32_t action_passive = 7;
inline constexpr int32_t resisted = 8;
inline constexpr int32_t reflected = 9;
inline constexpr int32_t drained_hp = 10;
inline constexpr int32_t drained_mp = 11;
inline constexpr int32_t drain_repair = 12;
inline constexpr int32_t retort = 13;
inline constexpr int32_t retort_damage = 15;
inline constexpr int32_t antitheft = 16;
inline constexpr int32_t speech = 18;
}  // namespace reaction_code

/// One action: its skill, the cell aimed at, and what its effects leave for the staging.
struct compute_one_t {
  const skill_record_t* skill = nullptr;
  grid::grid_i point;
  int32_t effects_run = 0;
  std::map<int32_t, reaction_bundle_t> reactions;
  std::vector<std::shared_ptr<unit::unit_t>> new_units;

  reaction_bundle_t& bundle(int32_t code) { return reactions[code]; }
};

}  // namespace velmo::battle::activeinf
