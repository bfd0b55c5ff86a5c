#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "battle/rules/reactions.h"
#include "battle/rules/work.h"
#include "battle/unit/logical.h"
#include "gamedata/passive/kinds.h"

/// How the effects read a participant's passive records and show the ones that acted.
namespace velmo::battle::activeinf {

/// The participant's records of one kind, as its snapshot holds them.
template <class Record>
std::vector<const Record*> records_of(const unit::logical_t* snapshot) {
  std::vector<const Record*> found;
  if (!snapshot) return found;
  for (const passiveinf::passiveinf_t* record : snapshot->of_kind(Record::own_kind)) {
    if (const auto* typed = record->as<Record>()) found.push_back(typed);
  }
  return found;
}

template <class Record>
std::vector<const Record*> records_of(const work_t& participant) {
  return records_of<Record>(participant.logical.get());
}

/// For every `param`, the largest add that is 0 or more and the smallest negative one, summed.
template <class Record>
double grouped_extremes(const std::vector<const Record*>& records) {
  std::map<int32_t, std::pair<double, double>> by_param;  // The largest non-negative add, the smallest negative one.
  for (const Record* record : records) {
    auto& [highest, lowest] = by_param[record->param];
    if (record->add >= 0) {
      highest = std::max<double>(highest, record->add);
    } else {
      lowest = std::min<double>(lowest, record->add);
    }
  }
  double sum = 0;
  for (const auto& [param, extremes] : by_param) sum += extremes.first + extremes.second;
  return sum;
}

/// Whether the participant's snapshot holds a record that the id brought.
bool holds_source(const work_t& participant, int32_t id);
/// Whether it holds a record of a condition with all of these flags.
bool holds_condition_flags(const work_t& participant, uint32_t flags);

/// Notes a passive ability on the unit that showed it, so that the player learns of it.
void note_passive(const work_t& holder, int32_t passive_id);
/// Shows a passive on a participant under the reaction code, and notes it on the holder.
void show_passive(compute_one_t& one, int32_t code, const work_t& shown_on, const work_t& other, const work_t& holder,
                  int32_t passive_id);

/// Asks the participant's unit for the voice of a kind, when the unit is there.
void request_voice(work_t& participant, int32_t kind);
/// The voice with which a unit receives the condition.
void request_condition_voice(work_t& participant, int32_t condition_id);

}  // namespace velmo::battle::activeinf
