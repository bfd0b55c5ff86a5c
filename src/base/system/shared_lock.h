#pragma once

#include <mutex>

/// The lock of loaders that have none of their own.
inline std::recursive_mutex& GetSharedLock() {
  static std::recursive_mutex lock;
  return lock;
}
