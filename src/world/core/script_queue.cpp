/*
 * Holds script calls until `run` starts one, and keeps the `after` of the call taken last in
 * `pending_` until `flush_pending`. The script stack and the calling script are looked up once,
 * when the queue is built, so that script has to be on the stack by then. The stack is held weakly
 * and locked anew for each use.
 */
#include "world/core/script_queue.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/files/game_path.h"
#include "platform/text/sjis.h"
#include "script/stack/scripts.h"

namespace velmo::core {
namespace {

bool is_test_script(std::string_view name) {
  return sjis::equal_ignoring_case(name, "battle_test") || sjis::equal_ignoring_case(name, "test");
}

// Looks from the top down. With battle, test and stage on the stack the answer is stage; with
// battle and test alone it is test.
std::string calling_script_path() {
  std::optional<std::string> test_script;
  for (size_t level = 0; const std::optional<std::string> name = GetScriptFileFromTop(level); ++level) {
    if (sjis::equal_ignoring_case(*name, "battle")) continue;
    if (!is_test_script(*name)) return ScriptPath(*name);
    if (!test_script) test_script = name;
  }
  return test_script ? ScriptPath(*test_script) : "";
}

std::optional<std::string> path_of(const script_call_t& call, const basic_string_t& default_path) {
  if (!call.file.empty()) return ScriptPath(call.file);
  if (default_path.empty()) return std::nullopt;
  return std::string(default_path.view());
}

}  // namespace

script_queue_t::script_queue_t() : stack_(GetScriptStack()), script_path_(calling_script_path()) {}

script_queue_t::~script_queue_t() { CollectScriptGarbage(); }

lua_State* script_queue_t::lua() const {
  const std::shared_ptr<ScriptStack> stack = stack_.lock();
  return stack ? stack->Lua().State() : nullptr;
}

void script_queue_t::collect_garbage() const {
  if (const std::shared_ptr<ScriptStack> stack = stack_.lock()) stack->Lua().CollectGarbage();
}

void script_queue_t::set_script_path(std::string_view path) {
  script_path_ = platform::is_absolute(path) ? std::string(path) : ScriptPath(path);
}

void script_queue_t::flush_pending() {
  // Emptied before the call, so `after` runs once even if it flushes again, and a new `after` set
  // meanwhile is kept.
  if (const std::function<void()> after = std::exchange(pending_, nullptr)) after();
}

void script_queue_t::clear() {
  // Moved out first: what they hold may be the last hold on the scene that owns the queue.
  const std::deque<script_call_t> calls = std::exchange(calls_, {});
  const std::function<void()> pending = std::exchange(pending_, nullptr);
}

bool script_queue_t::run() {
  while (!calls_.empty()) {
    script_call_t call = std::move(calls_.front());
    // Taken off before `before` runs, since that may itself push or clear calls.
    calls_.pop_front();
    // Takes the place of that of a call before, which started nothing.
    pending_ = std::move(call.after);
    if (call.before) call.before();
    // The path is chosen after `before`, so a script path set there already counts for this call.
    if (CallScript(path_of(call, script_path_), std::string(call.label.view()))) return true;
  }
  return false;
}

}  // namespace velmo::core
