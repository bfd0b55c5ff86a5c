#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "vlib/node/advancer.h"
#include "vlib/node/multi_queue.h"
#include "vlib/object/suicidable.h"

namespace velmo::battle {
class system_t;
namespace unit {
class unit_t;
class puppet_t;
}  // namespace unit
}  // namespace velmo::battle

/// Motions: what units visibly do, as chains of nodes in each unit's motion container. A node ends by being
/// destroyed, which starts its followers; whoever holds a node holds them back.
///
///     const auto walk = motions.joined()->emplace<walk_t>(unit, cell, false);
///     walk->emplace<turn_t>(unit, facing::north);
namespace velmo::battle::motion {

/// The base of every motion node. It learns its battle when it first starts.
class node_t : public multi_queue::node_t {
 public:
  /// Remembers the battle, then runs.
  void start(core::core_t* core, const pointer_t& self) final;
  /// What the node does when it starts.
  virtual void run(const pointer_t& self) = 0;

  system_t* system = nullptr;
};

/// Emplaces behind the node and answers the place after the new node.
template <class Node, class... Arguments>
multi_queue::node_t::pointer_t emplace_joined(multi_queue::node_t& after, Arguments&&... arguments) {
  return after.emplace<Node>(std::forward<Arguments>(arguments)...)->joined();
}

/// Opens a strong reference to a weakly held owner for the length of a call; nested guards share it.
template <class Owner>
class has_owner_t {
 public:
  explicit has_owner_t(const std::shared_ptr<Owner>& owner) : owner_(owner) {}

  /// Null once the owner is gone.
  class guard_t {
   public:
    explicit guard_t(has_owner_t& host) : host_(host) {
      if (++host_.depth_ == 1) {
        strong_ = host_.owner_.lock();
        host_.locked_ = strong_.get();
      }
    }
    ~guard_t() {
      if (host_.depth_ == 1) host_.locked_ = nullptr;
      --host_.depth_;
    }
    guard_t(const guard_t&) = delete;
    guard_t& operator=(const guard_t&) = delete;

    Owner* get() const { return host_.locked_; }

   private:
    has_owner_t& host_;
    std::shared_ptr<Owner> strong_;
  };

  const std::weak_ptr<Owner>& owner() const { return owner_; }

 private:
  std::weak_ptr<Owner> owner_;
  Owner* locked_ = nullptr;
  int32_t depth_ = 0;
};

/// A node that acts on a unit.
class has_user_t : public has_owner_t<unit::unit_t> {
 public:
  explicit has_user_t(const std::shared_ptr<unit::unit_t>& user) : has_owner_t(user) {}
  explicit has_user_t(unit::unit_t& user);
};

/// A node that acts on a unit's puppet.
class has_puppet_t : public has_owner_t<unit::puppet_t> {
 public:
  explicit has_puppet_t(unit::unit_t& user);
};

namespace order {
inline constexpr int32_t awhile = static_cast<int32_t>(0x80000001);
inline constexpr int32_t awhile_unit = 0;
}  // namespace order

/// A node that takes time: it enters the battle's advancers and holds itself until it removes itself.
class awhile_t : public node_t, public suicidable_t, public advancer::node_t {
 public:
  awhile_t() { advancer::node_t::set_order(order::awhile); }

  void discard() override;
  void run(const pointer_t& self) override;
  /// True to stay and be stepped.
  virtual bool begin(const pointer_t& self) = 0;

 protected:
  /// Enters the battle's advancers and its list of self-removing nodes.
  void enlist(const pointer_t& self);
};

/// A node that takes time over a unit. It does nothing once the unit is gone, and waits to be discarded.
class awhile_unit_t : public node_t, public has_user_t, public suicidable_t, public advancer::node_t {
 public:
  explicit awhile_unit_t(unit::unit_t& user) : has_user_t(user) {}

  void discard() override;
  void run(const pointer_t& self) override;
  void advance(const core::step_input_t& step) final;
  virtual bool begin(unit::unit_t& user, const pointer_t& self) = 0;
  virtual void update(unit::unit_t& user, const core::step_input_t& step) = 0;
};

/// A node that takes time over a unit's puppet.
class awhile_puppet_t : public node_t, public has_puppet_t, public suicidable_t, public advancer::node_t {
 public:
  explicit awhile_puppet_t(unit::unit_t& user) : has_puppet_t(user) {}

  void discard() override;
  void run(const pointer_t& self) override;
  void advance(const core::step_input_t& step) final;
  virtual bool begin(unit::puppet_t& puppet, const pointer_t& self) = 0;
  virtual void update(unit::puppet_t& puppet, const core::step_input_t& step) = 0;
};

/// A node that acts on a unit at once.
class flash_unit_t : public node_t, public has_user_t {
 public:
  explicit flash_unit_t(unit::unit_t& user) : has_user_t(user) {}

  void run(const pointer_t& self) override;
  virtual void act(unit::unit_t& user, const pointer_t& self) = 0;
};

/// A node that acts on a unit's puppet at once.
class flash_puppet_t : public node_t, public has_puppet_t {
 public:
  explicit flash_puppet_t(unit::unit_t& user) : has_puppet_t(user) {}

  void run(const pointer_t& self) override;
  virtual void act(unit::puppet_t& puppet, const pointer_t& self) = 0;
};

}  // namespace velmo::battle::motion
