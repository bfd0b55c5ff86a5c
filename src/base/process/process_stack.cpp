#include "base/process/process_stack.h"

#include <algorithm>
#include <ranges>
#include <vector>

namespace {

uint64_t LastSerial = 0;

std::vector<CProcess*>& Stack() {
  static auto* const stack = new std::vector<CProcess*>;  // Outlives every static that holds a process.
  return *stack;
}

void UpdateIfWanted(CProcess* process, double step) {
  if (!process || !process->updates || process->IsBusy()) return;
  const CProcess::CallScope call(*process);
  process->Update(step);
}

void UpdateSystemMenu(CProcess& menu, double step) {
  if (menu.IsBusy()) return;
  const CProcess::CallScope call(menu);
  if (menu.Update(step) == 0) return;
  if (CProcess* below = GetProcessFromTop(1); below != &menu) UpdateIfWanted(below, step);
}

}  // namespace

CProcess::CProcess(std::string name) : name(std::move(name)), serial(++LastSerial) { Stack().push_back(this); }

CProcess::~CProcess() { RemoveFromStack(); }

int CProcess::Release() {
  const int remaining = --references_;
  if (remaining <= 0 && calls_under_way_ > 0) RemoveFromStack();
  DestroyIfUnused();
  return remaining;
}

bool CProcess::RemoveFromStack() { return std::erase(Stack(), this) > 0; }

void CProcess::DestroyIfUnused() {
  if (references_ > 0 || calls_under_way_ > 0) return;
  ++calls_under_way_;  // The destructor may call into this process again.
  delete this;
}

CProcess::CallScope::~CallScope() {
  --process_.calls_under_way_;
  process_.DestroyIfUnused();
}

std::span<CProcess* const> ProcessStack() { return Stack(); }

CProcess* FindProcessByName(std::string_view name) {
  for (CProcess* process : std::views::reverse(Stack())) {
    if (process->name == name) return process;
  }
  return nullptr;
}

CProcess* FindProcess(std::optional<std::string_view> name) {
  return name ? FindProcessByName(*name) : GetTopProcess();
}

CProcess* GetTopProcess() { return GetProcessFromTop(0); }

CProcess* GetProcessFromTop(size_t depth) { return depth < Stack().size() ? Stack().rbegin()[depth] : nullptr; }

bool IsTopProcess(std::string_view name) { return !Stack().empty() && Stack().back()->name == name; }

CProcess* RaiseProcess(std::string_view name) { return RaiseProcess(FindProcessByName(name)); }

CProcess* RaiseProcess(CProcess* process) {
  if (std::erase(Stack(), process) == 0) return nullptr;
  Stack().push_back(process);
  return process;
}

CProcess* LowerProcess(CProcess* process) {
  if (std::erase(Stack(), process) == 0) return nullptr;
  Stack().insert(Stack().begin(), process);
  return process;
}

void ReleaseAllProcesses() {
  while (CProcess* top = GetTopProcess()) {
    const CProcess::CallScope call(*top);
    top->End();
    top->Release();
  }
}

void UpdateProcesses(double step, std::string top_name) {
  for (;; step = 0) {
    if (CProcess* menu = FindProcessByName(system_menu_process_name)) {
      UpdateSystemMenu(*menu, step);
    } else {
      UpdateIfWanted(GetTopProcess(), step);
    }
    if (TopProcessName() == top_name) return;
    top_name = TopProcessName();
  }
}

std::string TopProcessName() { return Stack().empty() ? "" : Stack().back()->name; }

void DrawTopProcess() {
  CProcess* top = GetTopProcess();
  if (!top || !top->renders) return;
  const CProcess::CallScope call(*top);
  top->Draw();
}

bool OfferToTopProcess(const platform::Message& message) {
  CProcess* top = GetTopProcess();
  if (!top) return false;
  const CProcess::CallScope call(*top);
  return top->OnMessage(message) == 0;
}
