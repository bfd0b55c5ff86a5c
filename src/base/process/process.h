#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/host/message.h"

/// A scene of the game. It is born on top of the process stack with one reference, and leaves the stack when its last
/// reference is released. The one on top is updated and drawn each frame.
///
/// `ReleaseAllProcesses` drops every reference, whoever took it. So a process usually owns itself (`StartProcess`,
/// later `Release`), and a holder that outlives that call lets go of its pointer in `End`.
class CProcess {
 public:
  /// Brackets a call into a process. One that is released meanwhile leaves the stack at once, but is destroyed only
  /// when the call has returned.
  class CallScope {
   public:
    explicit CallScope(CProcess& process) : process_(process) { ++process.calls_under_way_; }
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

   private:
    CProcess& process_;
  };

  CProcess(const CProcess&) = delete;
  CProcess& operator=(const CProcess&) = delete;

  /// Advances by `step` seconds. Only the answer of "SystemMenu" counts: non-zero lets the process below it run too.
  virtual int Update(double /*step*/) { return 1; }
  virtual int Draw() { return 1; }

  /// The top process is offered the main window's messages, and answers 0 to consume one.
  virtual int OnMessage(const platform::Message&) { return 1; }

  /// Called by `ReleaseAllProcesses` before each reference that it drops.
  virtual void End() {}

  /// A call into it has not returned yet, as while it shows a modal dialog.
  bool IsBusy() const { return calls_under_way_ > 0; }

  int RefCount() const { return references_; }
  void AddRef() { ++references_; }

  /// Returns how many references remain.
  int Release();

  /// False when it was not on the stack.
  bool RemoveFromStack();

  std::string name;
  /// Tells processes apart over time: a new one may take the address of one that is gone, never its serial.
  const uint64_t serial;
  bool updates = true;
  bool renders = true;

 protected:
  explicit CProcess(std::string name);
  virtual ~CProcess();

 private:
  void DestroyIfUnused();

  int references_ = 1;
  int calls_under_way_ = 0;
};

/// Makes a process that lives until `Release` is called on it.
template <class Process, class... Arguments>
Process* StartProcess(Arguments&&... arguments) {
  return new Process(std::forward<Arguments>(arguments)...);
}
