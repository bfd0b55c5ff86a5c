#pragma once

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "vlib/object/pre_shared.h"

namespace velmo::core {
class core_t;

/// A scene lasts while anything in this list does.
using life_list_t = std::vector<std::weak_ptr<void>>;
}  // namespace velmo::core

/// Chains of work that fork and join, such as a unit's motions. A node ends by being destroyed, and that starts the
/// nodes queued behind it, at once and in their order.
///
///     const auto walk = host.joined()->emplace<walk_t>(path);
///     walk->emplace<turn_t>(north);
///     walk->emplace<speak_t>(line);
///     walk->joined()->emplace<fall_t>();  // After both the turn and the line.
namespace velmo::multi_queue {

class host_t;

class node_t {
 public:
  using pointer_t = std::shared_ptr<node_t>;

  node_t() = default;
  node_t(const node_t&) = delete;
  node_t& operator=(const node_t&) = delete;
  virtual ~node_t();

  /// A node that takes time hands `self` to an owner here. One that does not ends as soon as this returns.
  /// It is called for each node that this one was queued behind; to wait for all of them, go through `joined`.
  virtual void start(core::core_t* core, const pointer_t& self) = 0;

  /// Drops everything queued behind this node without starting it.
  virtual void discard() { discard_queue(); }

  /// Queues a node behind this one, which owns it until it starts. Returns that node.
  pointer_t then(pointer_t follower);

  /// Makes a node and queues it behind this one.
  template <class Node, class... Arguments>
  std::shared_ptr<Node> emplace(Arguments&&... arguments) {
    auto follower = std::make_shared<Node>(std::forward<Arguments>(arguments)...);
    then(follower);
    return follower;
  }

  /// A node that ends only after this one and all that is queued behind it. Like any, it lasts while it is held.
  pointer_t joined();

  const std::vector<pointer_t>& followers() const { return followers_; }

 private:
  friend class host_t;

  void discard_queue();

  std::weak_ptr<host_t> host_;
  std::vector<pointer_t> followers_;
};

/// Does nothing. It stands where chains join, and as a gate that opens when its holder lets go.
class null_node_t final : public node_t {
 public:
  void start(core::core_t*, const pointer_t&) override {}
};

/// Starts nodes, and knows those that run. When it goes, what is queued behind them is discarded.
class host_t : public pre_shared::has_shared_from_this<host_t> {
 public:
  /// Running nodes enter `life`, the core's list, and so keep the scene from ending.
  host_t(std::weak_ptr<host_t> self, core::core_t* core, core::life_list_t& life)
      : has_shared_from_this(std::move(self)), core_(core), life_(life) {}
  ~host_t() { discard_all(); }

  /// Starts a node now, and returns it.
  node_t::pointer_t emplace(node_t::pointer_t node);
  node_t::pointer_t emplace_null() { return emplace(std::make_shared<null_node_t>()); }

  /// A node that ends only after all that runs here and all that is queued behind that.
  node_t::pointer_t joined();

  /// No started node is alive.
  bool idle();

  /// Keeps every running node from starting its followers.
  void discard_all();

 private:
  core::core_t* core_;
  core::life_list_t& life_;
  std::deque<std::weak_ptr<node_t>> running_;
};

}  // namespace velmo::multi_queue
