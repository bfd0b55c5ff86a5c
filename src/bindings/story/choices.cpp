// Questions to the player, and the branches that follow from them.

#include <array>
#include <string>

#include "base/log/log.h"
#include "bindings/families.h"
#include "scenario/choice/choice_window.h"
#include "script/stack/scripts.h"

namespace bindings {
namespace {

using SixteenTexts = std::array<std::string, 16>;

void Select(int32_t number, bool cancel_allowed, int32_t cursor, const SixteenTexts& texts) {
  ShowChoice(number, cancel_allowed, cursor, texts);
}

// Labels count from 0, so 0 to 15 are valid, while -1 or 16 is logged and makes no jump. An empty
// label is no error: that answer simply has no branch, and the script carries on with its next
// line.
void Branch(int32_t index, const SixteenTexts& labels) {
  if (index < 0 || index >= std::ssize(labels)) return LogPrintf("Branch(%d): error no. (%d)", labels.size(), index);
  if (!labels[index].empty()) JumpScript(labels[index]);
}

}  // namespace

void BindChoices(Module& module) {
  module.Function("_select", Select);
  module.Function("_param", AddChoiceItem);
  module.Function("_branch", Branch);
}

}  // namespace bindings
