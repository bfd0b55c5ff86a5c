#pragma once

#include <mutex>

namespace velmo {

/// The lock of every list that threads share. The thread that holds it may enter it again.
class critical_section_t {
 public:
  void lock() { mutex_.lock(); }
  void unlock() { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
};

/// Holds a section to the end of the scope: `const velmo::scoped_lock_t lock(section);`.
using scoped_lock_t = std::lock_guard<critical_section_t>;

}  // namespace velmo
