#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string_view>

#include "vlib/text/basic_string.h"

class ScriptStack;
struct lua_State;

namespace velmo::core {

struct script_call_t {
  basic_string_t file{};  ///< Empty for the queue's own script.
  basic_string_t label{};
  std::function<void()> before{};
  std::function<void()> after{};  ///< Runs when the scene has the focus again.
};

/// Script calls that wait for their scene to be on top. They start one at a time, each when the one before has ended.
///
///     core.scripts.push({.label = "victory", .after = [this] { leave(); }});
class script_queue_t {
 public:
  /// Its own script is the one that is setting the scene up: the top-most that is no helper of the battle.
  script_queue_t();
  ~script_queue_t();
  script_queue_t(const script_queue_t&) = delete;
  script_queue_t& operator=(const script_queue_t&) = delete;

  /// The state in which the queue was made. Null when there was none, or once it is gone.
  lua_State* lua() const;
  void collect_garbage() const;

  const basic_string_t& script_path() const { return script_path_; }

  /// A relative path names a file of the script folder.
  void set_script_path(std::string_view path);

  void push(script_call_t call) { calls_.push_back(std::move(call)); }
  bool empty() const { return calls_.empty(); }

  /// Runs the `after` of the call that was started last, once.
  void flush_pending();
  /// Lets go of the calls that wait and of the `after` of the one started last, unrun: their scene has ended, and what
  /// they hold goes with it.
  void clear();

  /// Takes calls from the front until one starts a script, and tells whether one did. The `after` of each call taken
  /// waits in place of the one before: that of a call that starts nothing is dropped, unrun, when another is taken, and
  /// the last one's runs at the next pre- or post-step, as a started one's would.
  bool run();

 private:
  std::weak_ptr<ScriptStack> stack_;
  basic_string_t script_path_;
  std::deque<script_call_t> calls_;
  std::function<void()> pending_;
};

}  // namespace velmo::core
