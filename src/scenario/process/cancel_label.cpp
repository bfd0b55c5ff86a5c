/*
 * The label and its mark live in the script process itself, which is looked up by name on each
 * call, so both last only as long as that process does.
 */
#include "scenario/process/cancel_label.h"

#include "base/process/process_stack.h"
#include "scenario/process/script_process.h"
#include "script/stack/scripts.h"

namespace {

CScriptProcess* TopScriptProcess() { return dynamic_cast<CScriptProcess*>(FindProcessByName(script_process_name)); }

}  // namespace

void SetCancelLabel(std::string_view label) {
  CScriptProcess* process = TopScriptProcess();
  if (!process) return;
  // Only an empty label clears the mark. Replacing one label by another leaves it set.
  if (label.empty()) process->cancelled = false;
  process->cancel_label = label;
}

std::optional<std::string> GetCancelLabel() {
  const CScriptProcess* process = TopScriptProcess();
  if (!process || process->cancel_label.empty()) return std::nullopt;
  return process->cancel_label;
}

bool IsCancelInput() { return TopScriptProcess() && TopScriptProcess()->cancelled; }

void MarkCancelInput() {
  if (CScriptProcess* process = TopScriptProcess()) process->cancelled = true;
}
