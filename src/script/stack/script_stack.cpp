/*
 * Runs script labels as a stack of levels, driven by what their Lua functions answer. `Step` calls
 * the current level's loop function, `CarryOut` reads the command in its answer, and `Call`,
 * `Exec`, `Jump` or `Return` changes the levels, until one suspends or something fails. New levels
 * are made in `Call` alone: a jump is a pop followed by a call. Lua functions and the event
 * callback can change `levels_`, so a reference into it must not be used after either has run.
 */
#include "script/stack/script_stack.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "platform/text/sjis.h"
#include "script/host/script_error.h"

namespace {

constexpr char call_code = 'c';
constexpr char exec_code = 'e';
constexpr char jump_code = 'j';
constexpr char return_code = 'r';

/// A command's file or label: a text, of which the empty one stands for that of the current level.
std::optional<std::string> NameOr(const ScriptValue& value, const std::string& current) {
  const auto* name = std::get_if<std::string>(&value);
  if (!name) return std::nullopt;
  return name->empty() ? current : *name;
}

}  // namespace

ScriptStack::ScriptStack(EventCallback on_event) : on_event_(std::move(on_event)) {}

bool ScriptStack::Load(const std::string& path) {
  // The path is compared exactly here, so another spelling of it counts as another file.
  if (loaded_paths_.contains(path)) return true;
  // A file counts as loaded only once its chunk has run, so one that includes itself, directly or round a ring of
  // others, would run again and again until the stack ran out.
  if (loading_paths_.contains(path)) {
    LogPrintf("error: LoadScript: script includes itself. %s", path);
    return false;
  }
  const auto source = LoadFile(path);
  if (!source || source->empty()) {
    LogPrintf("error: LoadScript: script is not found. %s", path);
    return false;
  }
  loading_paths_.insert(path);
  const bool ran = lua_.RunBuffer(platform::as_text(*source), path);
  // Taken out whether or not the chunk succeeded. A file that failed is in neither set, and the
  // next `Load` runs it again.
  loading_paths_.erase(path);
  if (!ran) return false;
  loaded_paths_.insert(path);
  return true;
}

bool ScriptStack::HasLabel(const std::optional<std::string>& path, std::string label) {
  if (levels_.empty()) return false;
  std::string identifier = levels_.back().identifier;
  if (path) {
    // A file that has a level was loaded when the level began, so only one without a level goes
    // through `Load`.
    const auto level =
        std::ranges::find_if(levels_, [&](const auto& entry) { return sjis::equal_ignoring_case(entry.path, *path); });
    const bool under_way = level != levels_.end();
    identifier = under_way ? level->identifier : ScriptStackEntry(*path, label).identifier;
    if (!under_way && !Load(*path)) return false;
  }
  // Only the boolean true counts. A failed call, nil or a number such as 1 all mean no.
  return lua_.CallFunction(fmt::sprintf("_%s_exist_", identifier), {std::move(label)}, 1) == ScriptValues{true};
}

bool ScriptStack::Call(std::string path, std::string label) {
  if (!Load(path)) return false;
  // The label is copied into the arguments before Lua runs. After that `level` may dangle, as the
  // script can itself add or remove levels.
  const ScriptStackEntry& level = levels_.emplace_back(std::move(path), std::move(label));
  const bool started = lua_.CallFunction(fmt::sprintf("_%s_jump_", level.identifier), {level.label}).has_value();
  on_event_(*this, ScriptStackEvent::Pushed, started);
  // Silent when the call is part of an `Exec` or `Jump`, which announce themselves through
  // `Notifying`.
  if (notify_) on_event_(*this, ScriptStackEvent::Called, started);
  return started;
}

bool ScriptStack::Exec(std::string path, std::string label) {
  // The popped level may be the one that path and label came from, as in `Jump`. The parameters
  // are copies, and so outlive it.
  if (!levels_.empty()) Pop();
  return Notifying(ScriptStackEvent::Replaced, [&] { return Call(path, label); });
}

bool ScriptStack::Jump(std::string label) {
  if (levels_.empty()) {
    LogPrintf("error: JumpScript: script is not found. [%s]", label);
    return false;
  }
  return Notifying(ScriptStackEvent::Jumped, [&] { return Exec(levels_.back().path, label); });
}

/// Announces a command as a whole, and not the commands that it is made of.
bool ScriptStack::Notifying(ScriptStackEvent event, const std::function<bool()>& command) {
  // The outermost command finds true here and those inside it find false. A `Jump` therefore sends
  // `Popped`, `Pushed` and `Jumped`, but neither `Replaced` nor `Called`.
  const bool outermost = std::exchange(notify_, false);
  const bool succeeded = command();
  notify_ = outermost;
  if (outermost) on_event_(*this, event, succeeded);
  return succeeded;
}

// The stack must not be empty. The callback already sees the stack without the level.
void ScriptStack::Pop() {
  levels_.pop_back();
  on_event_(*this, ScriptStackEvent::Popped, true);
}

bool ScriptStack::Step() {
  if (ScriptErrorCount != 0) return false;
  if (std::exchange(stepping_, true)) return true;  // A script function runs frames of its own, behind a dialog.

  Outcome outcome = Outcome::GoesOn;
  while (outcome == Outcome::GoesOn && !levels_.empty()) outcome = StepCurrentLevel();
  stepping_ = false;
  // Failures that are not Lua errors, such as an unknown command, must count too, or the next
  // `Step` would run the level again.
  if (outcome == Outcome::Failed) ++ScriptErrorCount;
  return outcome != Outcome::Failed;
}

ScriptStack::Outcome ScriptStack::StepCurrentLevel() {
  constexpr int code_file_and_label = 3;
  const ScriptStackEntry& level = levels_.back();
  const auto results =
      lua_.CallFunction(fmt::sprintf("_%s_loop_", level.identifier), {level.label}, code_file_and_label);
  if (!results) return Outcome::Failed;

  const ScriptValue& code = results->front();
  // Nil means that the label waits for the next frame. The script may also have emptied the stack
  // during the call, through `Abandon`, and then there is no current level left to carry out a
  // command for.
  if (std::holds_alternative<std::monostate>(code) || levels_.empty()) return Outcome::Suspended;
  if (!std::holds_alternative<std::string>(code)) return Reject("error: RunScript: the result code is not a string.");
  return CarryOut(std::get<std::string>(code), (*results)[1], (*results)[2]);
}

ScriptStack::Outcome ScriptStack::CarryOut(const std::string& code, const ScriptValue& file, const ScriptValue& label) {
  // Only the first character counts, so "call" does the same as "c". An empty code becomes a
  // space, which is refused below.
  const char command = code.empty() ? ' ' : code.front();
  if (command == return_code) return Return();
  if (command != call_code && command != exec_code && command != jump_code) {
    LogPrintf("error: RunScript: result code error. %c", command);
    return Reject(code);
  }

  // An empty text stands for the current label, but nil is refused. A jump is carried out before
  // the file is looked at, so its file may be anything.
  const auto target_label = NameOr(label, levels_.back().label);
  if (!target_label) return Reject("error: RunScript: the label is not a string.");
  if (command == jump_code) return Jump(*target_label) ? Outcome::GoesOn : Outcome::Failed;

  const auto target_file = NameOr(file, levels_.back().base_name);
  if (!target_file) return Reject("error: RunScript: the file is not a string.");
  const std::string path = GetResourcePath(ResourceKey::Script, *target_file);
  const bool started = command == call_code ? Call(path, *target_label) : Exec(path, *target_label);
  return started ? Outcome::GoesOn : Outcome::Failed;
}

ScriptStack::Outcome ScriptStack::Return() {
  Pop();
  // The callback is asked even when the last level has just returned, so it hears of that as well.
  if (!on_event_(*this, ScriptStackEvent::MayContinue, true) || levels_.empty()) return Outcome::Suspended;
  notify_ = false;
  // The level below is popped and begun anew, which runs its `_X_jump_` function again. With A
  // below B, a return from B sends `Popped`, `MayContinue`, `Popped` and `Pushed`. `Jumped` is
  // held back, as no script asked for a jump.
  const bool resumed = Jump(levels_.back().label);
  notify_ = true;
  return resumed ? Outcome::GoesOn : Outcome::Failed;
}

// Answers `Failed` in every case, so that callers can log and return in one statement.
ScriptStack::Outcome ScriptStack::Reject(std::string_view what) const {
  LogPrintf("%s", what);
  LogPrintf("Script call stack");
  Dump();
  return Outcome::Failed;
}

void ScriptStack::Abandon() {
  levels_.clear();
  // The step still under way may send further events. They now reach nobody, and the answer false
  // to `MayContinue` ends the step.
  on_event_ = [](ScriptStack&, ScriptStackEvent, bool) { return false; };
}

void ScriptStack::Dump() const {
  for (const ScriptStackEntry& level : std::views::reverse(levels_)) {
    LogPrintf("%s[%s]:", GetResourcePath(ResourceKey::Script, level.base_name), level.label);
  }
}
