#include "scenario/record/choice_record.h"

#include <algorithm>
#include <vector>

#include "scenario/record/script_record.h"

namespace {

constexpr int choice_file = 901;
constexpr int32_t most_choices = 1 << 20;

/// For each choice, its answers in the order in which they were first given.
ScriptRecord<std::vector<int32_t>> ChoiceRecord(choice_file);

}  // namespace

bool RecordChoiceKey(std::string_view script_path, int32_t choice, int32_t key) {
  auto* choices = choice >= 0 && choice < most_choices ? ChoiceRecord.ListOf(script_path) : nullptr;
  if (!choices) return false;
  choices->resize(std::max<size_t>(choices->size(), choice + 1));

  std::vector<int32_t>& keys = (*choices)[choice];
  if (std::ranges::find(keys, key) != keys.end()) return true;
  keys.push_back(key);
  if (ChoiceRecord.Save()) return true;
  keys.pop_back();  // So that the next time it is written again.
  return false;
}

void ResetChoiceRecord() { ChoiceRecord.Unload(); }
