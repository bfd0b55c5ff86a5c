#pragma once

#include <vector>

// What all lists of weak references share.
namespace velmo {

/// A walk that meets this many expired entries has them erased. Fewer are not worth rewriting the list for.
constexpr int compaction_threshold = 32;

template <class WeakPointer>
void remove_expired(std::vector<WeakPointer>& entries) {
  std::erase_if(entries, [](const WeakPointer& entry) { return entry.expired(); });
}

/// Counts a walk as under way for as long as this lives.
class scoped_count_t {
 public:
  explicit scoped_count_t(int& count) : count_(count) { ++count_; }
  ~scoped_count_t() { --count_; }
  scoped_count_t(const scoped_count_t&) = delete;
  scoped_count_t& operator=(const scoped_count_t&) = delete;

 private:
  int& count_;
};

}  // namespace velmo
