#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <type_traits>

#include "menu/frame/shared_lock.h"
#include "menu/menu2/serial.h"
#include "vlib/thread/critical_section.h"

namespace menu2 {

/// The order of a list that is never rearranged.
struct no_operate_t {
  bool operator()(const auto&, const auto&) const { return false; }
};

enum class Walk { FrontToBack, BackToFront };

/// A list of objects that it does not own, and that may be changed in any way while it is walked. New items enter at
/// the front. It is sorted by `Before`, stably, when its order is next read.
template <class Item, class Before>
class CBaseContainer {
 public:
  virtual ~CBaseContainer() = default;

  /// False for null, and for an item that is listed already.
  bool Add(Item* item) {
    const velmo::scoped_lock_t lock(GetSharedLock());
    if (!item || Locate(item) != entries_.end()) return false;
    entries_.push_front({item});
    Disorder();
    OnAdded();
    return true;
  }

  bool Remove(const Item* item) {
    const velmo::scoped_lock_t lock(GetSharedLock());
    const auto entry = Locate(item);
    if (entry == entries_.end()) return false;
    entries_.erase(entry);
    CountChange();
    OnRemoved();
    return true;
  }

  void Sort() {
    const velmo::scoped_lock_t lock(GetSharedLock());
    std::ranges::stable_sort(entries_, [](const Entry& a, const Entry& b) { return Before()(*a.item, *b.item); });
    CountChange();
    needs_sort_ = false;
    OnSorted();
  }

  bool Empty() const { return entries_.empty(); }

  /// Null when the list is empty.
  Item* Front() {
    const velmo::scoped_lock_t lock(GetSharedLock());
    SortIfNeeded();
    return entries_.empty() ? nullptr : entries_.front().item;
  }

  /// Visits each item once, those that are added meanwhile too. A visitor that returns a bool stops the walk with
  /// false.
  template <class Visitor>
  void Traverse(Walk direction, Visitor visit) {
    const velmo::scoped_lock_t lock(GetSharedLock());
    pass_stamp_ = NextNonZero(pass_stamp_);
    SortIfNeeded();
    for (size_t passed = 0; passed < entries_.size();) {
      Entry& entry = entries_[direction == Walk::FrontToBack ? passed : entries_.size() - 1 - passed];
      ++passed;
      if (entry.pass_stamp == pass_stamp_) continue;
      entry.pass_stamp = pass_stamp_;

      const uint32_t changes_before = change_count_;
      if (!GoesOn(visit, *entry.item)) return;
      SortIfNeeded();
      if (change_count_ != changes_before) passed = 0;
    }
  }

 protected:
  struct Entry {
    Item* item;
    uint32_t pass_stamp = 0;  ///< Of the last walk that visited it.
  };
  using Entries = std::deque<Entry>;

  virtual void OnAdded() {}
  virtual void OnRemoved() {}
  virtual void OnSorted() {}

  /// As they lie now, sorted or not.
  Entries& CurrentEntries() { return entries_; }
  typename Entries::iterator Locate(const Item* item) { return std::ranges::find(entries_, item, &Entry::item); }

  typename Entries::iterator Find(const Item* item) {
    SortIfNeeded();
    return Locate(item);
  }

  /// To be followed by `Disorder`.
  void MoveToFront(typename Entries::iterator entry) { std::rotate(entries_.begin(), entry, entry + 1); }

  void Disorder() {
    CountChange();
    needs_sort_ = true;
  }

  /// True when it sorted.
  bool SortIfNeeded() {
    if (!needs_sort_) return false;
    Sort();
    return true;
  }

  /// Differs after every addition, removal, move and sort.
  uint32_t ChangeCount() const { return change_count_; }

 private:
  template <class Visitor>
  static bool GoesOn(Visitor& visit, Item& item) {
    if constexpr (std::is_void_v<decltype(visit(item))>) {
      visit(item);
      return true;
    } else {
      return visit(item);
    }
  }

  void CountChange() { change_count_ = NextNonZero(change_count_); }

  Entries entries_;
  uint32_t pass_stamp_ = 0;
  uint32_t change_count_ = 1;
  bool needs_sort_ = false;
};

}  // namespace menu2
