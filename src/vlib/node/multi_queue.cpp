#include "vlib/node/multi_queue.h"

#include <unordered_set>

#include "vlib/log/protect_call.h"

namespace velmo::multi_queue {
namespace {

/// The ends of some chains, each once.
class leaves_t {
 public:
  void collect(const node_t::pointer_t& node) {
    if (!visited_.insert(node.get()).second) return;
    if (node->followers().empty()) leaves_.push_back(node);
    collect_behind(*node);
  }

  void collect_behind(const node_t& node) {
    for (const node_t::pointer_t& follower : node.followers()) collect(follower);
  }

  bool empty() const { return leaves_.empty(); }

  /// Every leaf owns the joint, so it ends with the last of them.
  node_t::pointer_t join() const {
    if (leaves_.size() == 1) return leaves_.front();
    const auto joint = std::make_shared<null_node_t>();
    for (const node_t::pointer_t& leaf : leaves_) leaf->then(joint);
    return joint;
  }

 private:
  std::unordered_set<const node_t*> visited_;
  std::vector<node_t::pointer_t> leaves_;
};

}  // namespace

node_t::~node_t() {
  const std::shared_ptr<host_t> host = host_.lock();
  while (host && !followers_.empty()) {
    // No exception can leave a destructor, so a follower that fails to start is logged and counts as ended.
    for (const pointer_t& follower : std::exchange(followers_, {})) protect_call([&] { host->emplace(follower); });
  }
  discard_queue();
}

node_t::pointer_t node_t::then(pointer_t follower) {
  if (follower) followers_.push_back(follower);
  return follower;
}

node_t::pointer_t node_t::joined() {
  leaves_t leaves;
  leaves.collect_behind(*this);
  return leaves.empty() ? emplace<null_node_t>() : leaves.join();
}

void node_t::discard_queue() {
  while (!followers_.empty()) {
    for (const pointer_t& follower : std::exchange(followers_, {})) follower->discard();
  }
}

node_t::pointer_t host_t::emplace(node_t::pointer_t node) {
  if (!node) return node;
  const std::shared_ptr<host_t> self = shared_from_this();
  const bool is_new_here = std::exchange(node->host_, self).lock() != self;
  node->start(core_, node);
  if (is_new_here) {
    life_.push_back(node);
    running_.push_back(node);
  }
  return node;
}

node_t::pointer_t host_t::joined() {
  if (idle()) return emplace_null();
  leaves_t leaves;
  for (const std::weak_ptr<node_t>& entry : running_) {
    if (const node_t::pointer_t node = entry.lock()) leaves.collect(node);
  }
  return leaves.empty() ? emplace_null() : leaves.join();
}

bool host_t::idle() {
  while (!running_.empty() && running_.front().expired()) running_.pop_front();
  return running_.empty();
}

void host_t::discard_all() {
  while (!running_.empty()) {
    for (const std::weak_ptr<node_t>& entry : std::exchange(running_, {})) {
      const node_t::pointer_t node = entry.lock();
      if (!node) continue;
      node->host_.reset();
      node->discard();
    }
  }
}

}  // namespace velmo::multi_queue
