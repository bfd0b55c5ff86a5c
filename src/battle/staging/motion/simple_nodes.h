#pragma once

#include <functional>
#include <memory>

#include "battle/staging/motion/node.h"

namespace velmo::battle::motion {

/// Waits so many seconds of running battle time.
class wait_time_t : public awhile_t {
 public:
  explicit wait_time_t(double seconds) : remaining_(seconds) {}

  bool begin(const pointer_t&) override { return remaining_ > 0; }
  void advance(const core::step_input_t& step) override;

 private:
  double remaining_;
};

/// Waits until another object is gone.
class wait_alive_t : public awhile_t {
 public:
  explicit wait_alive_t(std::weak_ptr<void> watched) : watched_(std::move(watched)) {}

  bool begin(const pointer_t&) override { return !watched_.expired(); }
  void advance(const core::step_input_t& step) override;

 private:
  std::weak_ptr<void> watched_;
};

/// Calls a function once when it is reached, and lets go of what it captured at once.
class callback_t : public node_t {
 public:
  explicit callback_t(std::function<void()> function) : function_(std::move(function)) {}

  void run(const pointer_t&) override;

 private:
  std::function<void()> function_;
};

/// Keeps an object alive for so many seconds of running battle time. Not a motion node.
class time_holder_t : public suicidable_t, public advancer::node_t {
 public:
  time_holder_t(std::shared_ptr<void> held, double seconds) : held_(std::move(held)), remaining_(seconds) {}

  void advance(const core::step_input_t& step) override;

 private:
  std::shared_ptr<void> held_;
  double remaining_;
};

}  // namespace velmo::battle::motion
