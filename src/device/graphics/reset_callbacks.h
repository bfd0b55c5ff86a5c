#pragma once

#include <cstdint>
#include <functional>

// For owners of device state that is in none of the resource lists. Callbacks run in the order they were added, with
// `ResourceLock` held, and may add or remove callbacks and resources.

enum class ResetPhase { Before, After };

/// `success` is true only after a reset that restored everything.
using ResetCallback = std::function<void(ResetPhase phase, bool success)>;

enum class ResetCallbackId : uint64_t { None };

ResetCallbackId D3D_AddResetCallback(ResetCallback callback);

/// False when there is no such callback.
bool D3D_RemoveResetCallback(ResetCallbackId id);

void NotifyResetCallbacks(ResetPhase phase, bool success);
