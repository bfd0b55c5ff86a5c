#include "device/graphics/reset_callbacks.h"

#include <map>
#include <utility>

#include "device/graphics/resources/resource_lock.h"

namespace {

/// Never destroyed, because a global owner may remove its callback at exit.
std::map<ResetCallbackId, ResetCallback>& ResetCallbackList() {
  static auto* const callbacks = new std::map<ResetCallbackId, ResetCallback>;
  return *callbacks;
}

uint64_t callbacks_added = 0;

}  // namespace

ResetCallbackId D3D_AddResetCallback(ResetCallback callback) {
  const velmo::scoped_lock_t lock(ResourceLock);
  const ResetCallbackId id{++callbacks_added};
  ResetCallbackList().emplace(id, std::move(callback));
  return id;
}

bool D3D_RemoveResetCallback(ResetCallbackId id) {
  const velmo::scoped_lock_t lock(ResourceLock);
  return ResetCallbackList().erase(id) > 0;
}

void NotifyResetCallbacks(ResetPhase phase, bool success) {
  const velmo::scoped_lock_t lock(ResourceLock);
  auto& callbacks = ResetCallbackList();
  for (auto next = callbacks.begin(); next != callbacks.end();) {
    const auto [id, callback] = *next;  // a copy, since the call may remove the entry
    callback(phase, success);
    next = callbacks.upper_bound(id);
  }
}
