/*
 * Runs motion nodes when their turn comes: start notes the battle and then calls run. The flash
 * nodes act there at once, while the awhile nodes ask begin whether to stay and only then enter
 * the battle's advancers and self-removing nodes. Nodes over a unit or puppet hold their owner
 * through a guard during each call and skip the work once it is gone.
 */
#include "battle/staging/motion/node.h"

#include "battle/system/system.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"

namespace velmo::battle::motion {

void node_t::start(core::core_t* core, const pointer_t& self) {
  // The cast gives null for a core that isn't a system_t, so code that uses system must test it
  // first.
  if (!system) system = dynamic_cast<system_t*>(core);
  run(self);
}

has_user_t::has_user_t(unit::unit_t& user) : has_owner_t(user.shared_from_this()) {}

has_puppet_t::has_puppet_t(unit::unit_t& user) : has_owner_t(user.puppet_holder) {}

namespace {

/// The battle steps the node, and owns it until it removes itself.
template <class Node>
void enlist_node(system_t* system, const multi_queue::node_t::pointer_t& self) {
  if (!system) return;
  const std::shared_ptr<Node> node = std::static_pointer_cast<Node>(self);
  system->advancers.add(node);
  system->suicidables.adopt(node);
}

}  // namespace

void awhile_t::discard() {
  // Qualified because advancer::node_t is a base too.
  motion::node_t::discard();
  suicide();
}

void awhile_t::run(const pointer_t& self) {
  if (begin(self)) enlist(self);
}

void awhile_t::enlist(const pointer_t& self) { enlist_node<awhile_t>(system, self); }

void awhile_unit_t::discard() {
  motion::node_t::discard();
  suicide();
}

void awhile_unit_t::run(const pointer_t& self) {
  const guard_t user(*this);
  // The guard's strong reference keeps the unit alive even if begin drops the last other one.
  if (user.get() && begin(*user.get(), self)) enlist_node<awhile_unit_t>(system, self);
}

void awhile_unit_t::advance(const core::step_input_t& step) {
  const guard_t user(*this);
  if (user.get()) update(*user.get(), step);
}

void awhile_puppet_t::discard() {
  motion::node_t::discard();
  suicide();
}

void awhile_puppet_t::run(const pointer_t& self) {
  const guard_t puppet(*this);
  if (puppet.get() && begin(*puppet.get(), self)) enlist_node<awhile_puppet_t>(system, self);
}

void awhile_puppet_t::advance(const core::step_input_t& step) {
  const guard_t puppet(*this);
  if (puppet.get()) update(*puppet.get(), step);
}

void flash_unit_t::run(const pointer_t& self) {
  const guard_t user(*this);
  if (user.get()) act(*user.get(), self);
}

void flash_puppet_t::run(const pointer_t& self) {
  const guard_t puppet(*this);
  if (puppet.get()) act(*puppet.get(), self);
}

}  // namespace velmo::battle::motion
