#pragma once

#include <memory>
#include <vector>

#include "vlib/node/weak_entries.h"

namespace velmo {

/// Lists objects that others own, in the order of their adding. A walk passes each living one as a
/// `const std::shared_ptr<T>&`, and also reaches those that are added while it runs.
template <class T>
class weak_list_t {
 public:
  void add(const std::shared_ptr<T>& object) {
    if (object) entries_.push_back(object);
  }

  /// Lets go of the object: its entries are emptied where they stand, so that a walk under way keeps its places.
  void remove(const T* object) {
    for (std::weak_ptr<T>& entry : entries_) {
      if (!entry.expired() && entry.lock().get() == object) entry.reset();
    }
  }

  /// Stops at the first object for which the predicate is true, and tells whether there was one.
  template <class Predicate>
  bool find_if(Predicate&& predicate) {
    const scoped_count_t walking(holds_);
    bool found = false;
    int expired = 0;
    for (size_t i = 0; !found && i < entries_.size(); ++i) {
      if (const std::shared_ptr<T> object = entries_[i].lock()) {
        found = predicate(object);
      } else {
        ++expired;
      }
    }
    if (expired >= compaction_threshold && holds_ == 1) remove_expired(entries_);
    return found;
  }

  template <class Visitor>
  void for_each(Visitor&& visit) {
    find_if([&](const std::shared_ptr<T>& object) {
      visit(object);
      return false;
    });
  }

  /// Expired entries included. They keep their places during a walk or a `hold`.
  const std::vector<std::weak_ptr<T>>& entries() const { return entries_; }
  [[nodiscard]] scoped_count_t hold() { return scoped_count_t(holds_); }

 private:
  std::vector<std::weak_ptr<T>> entries_;
  int holds_ = 0;  ///< Every walk is one too.
};

}  // namespace velmo
