/*
 * Writes a snapshot of the game to the log in three sections: the header of the current save, the
 * process and script stacks, and the text on the screen. It goes through these without changing
 * the game's state.
 */
#include "scenario/process/scene_dump.h"

#include "base/log/log.h"
#include "base/process/process_stack.h"
#include "menu/window/window_list.h"
#include "scenario/message/message_window.h"
#include "scenario/save/save_record.h"
#include "script/stack/scripts.h"

namespace {

void LogBlankLine() { LogPrintf(""); }
void LogRule() { LogPrintf("%s", std::string(44, '-')); }

void LogHeader(const SaveHeader& header) {
  LogPrintf("AutoSave   : %s", header.Title());
  LogRule();
  LogPrintf("size       : %u", header.total_size);
  LogPrintf("version    : %u", header.version);
  // Only the low 16 bits of the version are shown, after two fixed zeros: 65541 is logged as
  // 0.0.5.
  LogPrintf("ProductVer : %u.%u.%u", 0, 0, static_cast<uint16_t>(header.program_version));
  LogPrintf("ProductName: %s", header.ProductName());
  LogPrintf("filename   : %s", header.ScriptFile());
  LogPrintf("label      : %s", header.Label());
}

void LogStacks() {
  LogPrintf("ProcessStack: %d", ProcessStack().size());
  LogPrintf("ScriptStack: %d", GetScriptDepth());
  LogRule();
  std::string indent;
  size_t level = 0;
  for (const CProcess* process : ProcessStack()) {
    // The two stacks are walked together, and `level` moves on only at a script process. With
    // script, other, script on the process stack, the first takes script level 0 and the third
    // level 1. The check against the depth keeps a script process without a level from reading
    // past the end; it is logged by name alone.
    if (process->name == script_process_name && level < GetScriptDepth()) {
      const ScriptStackEntry entry = GetScriptStack()->Levels()[level++];
      LogPrintf("%s|- %s \"%s\" [%s]", indent, process->name, entry.base_name, entry.label);
    } else {
      LogPrintf("%s|- %s", indent, process->name);
    }
    indent += "  ";
  }
}

void LogScreen() {
  LogPrintf("ScreenInfo");
  LogRule();
  GetMessageWindow().DumpBacklog();
  // Without an active menu the section ends with the backlog.
  if (!ActiveMenuWindow) return;
  LogPrintf("<select>");
  for (const auto& item : ActiveMenuWindow->Items()) LogPrintf("%s", item->text);
}

}  // namespace

void DumpSaveHeader() {
  LogBlankLine();
  LogHeader(CurrentSave.header);
  LogBlankLine();
  LogStacks();
  LogBlankLine();
  LogScreen();
  LogBlankLine();
}
