#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ranges>
#include <utility>
#include <vector>

#include "vlib/node/weak_entries.h"

/// Flat families of nodes. Containers never own their nodes: a node is walked until its owner lets go of it.
namespace velmo::linear::simplex {

/// The base of a family's node class. A class in several families has an order in each, and names the one it means:
/// `advancer::node_t::set_order(1)`.
template <uint32_t* MasterCounter>
class node_t {
 public:
  int32_t order() const { return order_; }

  void set_order(int32_t order) {
    if (std::exchange(order_, order) != order) ++*MasterCounter;
  }

  /// Moves when any node of the family changes its order, which makes all its containers sort again.
  static uint32_t family_stamp() { return *MasterCounter; }

 private:
  int32_t order_ = 0;
};

/// The nodes of one family by ascending order, equal ones as they were added.
///
/// A walk passes each node as a `const std::shared_ptr<Node>&` and keeps it alive meanwhile. The visitor may do
/// anything: release nodes, clear the container, walk it again, or add nodes, which wait for the next walk.
template <class Node>
class container_t {
 public:
  using pointer_t = std::shared_ptr<Node>;

  void add(const pointer_t& node) {
    if (node) pending_.push_back(node);
  }

  void remove(const Node* node) {
    forget_if([&](const std::weak_ptr<Node>& entry) { return entry.lock().get() == node; });
  }

  /// Forgets the nodes, but does not end them.
  void clear() {
    forget_if([](const std::weak_ptr<Node>&) { return true; });
  }

  template <class Visitor>
  void for_each(Visitor&& visit) {
    find_if(never_stopping(visit));
  }

  template <class Visitor>
  void for_each_reverse(Visitor&& visit) {
    walk(std::views::reverse, never_stopping(visit));
  }

  /// Stops at the first node for which the predicate is true, and tells whether there was one.
  template <class Predicate>
  bool find_if(Predicate&& predicate) {
    return walk(std::views::all, predicate);
  }

  /// Takes in the added nodes, drops the expired and sorts. Walks do it when it is due; inside one it does nothing.
  void normalize() {
    if (depth_ > 0) return;
    const bool unsorted = !pending_.empty() || stamp_ != Node::family_stamp();
    entries_.insert(entries_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    remove_expired(entries_);
    if (unsorted) std::ranges::stable_sort(entries_, {}, [](const auto& entry) { return entry.lock()->order(); });
    dirty_ = false;
    stamp_ = Node::family_stamp();
  }

 private:
  static auto never_stopping(auto& visit) {
    return [&visit](const pointer_t& node) {
      visit(node);
      return false;
    };
  }

  bool walk(auto direction, auto&& stops_at) {
    if (dirty_ || !pending_.empty() || stamp_ != Node::family_stamp()) normalize();
    const scoped_count_t walking(depth_);
    int expired = 0;
    for (const std::weak_ptr<Node>& entry : direction(entries_)) {
      if (const pointer_t node = entry.lock()) {
        if (stops_at(node)) return true;
      } else if (++expired >= compaction_threshold) {
        dirty_ = true;
      }
    }
    return false;
  }

  void forget_if(auto predicate) {
    std::erase_if(pending_, predicate);
    for (std::weak_ptr<Node>& entry : entries_) {
      if (predicate(entry)) entry.reset();
    }
    dirty_ = true;
  }

  std::vector<std::weak_ptr<Node>> entries_;  ///< Keeps its size while a walk is under way.
  std::vector<std::weak_ptr<Node>> pending_;
  int depth_ = 0;  ///< Walks under way.
  uint32_t stamp_ = Node::family_stamp();
  bool dirty_ = false;
};

}  // namespace velmo::linear::simplex
