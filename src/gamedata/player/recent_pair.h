#pragma once

#include <array>
#include <memory>
#include <utility>

namespace velmo {

/// Remembers the two objects used last, through shared or weak pointers.
template <class Pointer>
class recent_pair_t {
 public:
  using shared_t = std::shared_ptr<typename Pointer::element_type>;

  /// A match comes to the front. After a miss the older of the two is there, ready to be replaced.
  template <class Predicate>
  shared_t find(Predicate matches) {
    if (shared_t newer = front(); newer && matches(*newer)) return newer;
    std::swap(entries_[0], entries_[1]);
    if (shared_t older = front(); older && matches(*older)) return older;
    return nullptr;
  }

  void replace_front(const shared_t& object) { entries_[0] = object; }

 private:
  shared_t front() const { return std::weak_ptr<typename Pointer::element_type>(entries_[0]).lock(); }

  std::array<Pointer, 2> entries_;
};

}  // namespace velmo
