#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "battle/system/system.h"
#include "vlib/node/advancer.h"
#include "vlib/node/drawer.h"
#include "vlib/object/suicidable.h"
#include "world/shape/panel_drawer.h"

/// Values that fade: the darkening of the screen and of the units that the staging asks for. The darkening panel
/// follows the largest value of its faders and ends with the last of them.
///
///     const std::shared_ptr<fader_t> darkness = battle->dark(0.5, 0.3);  // Darker over 0.3 s.
///     darkness->release();  // It stays until it has reached its target, then ends.
namespace velmo::battle {

/// Raised by every change of any fader's value and by the end of any fader, so that the panel looks again.
inline uint32_t fader_change_counter = 0;

class fader_t {
 public:
  virtual ~fader_t();

  virtual double get() const { return value_; }
  virtual void set(double value);
  virtual void release() {}

  /// Where the fade has come to.
  double value() const { return value_; }
  /// For whoever watches the value as it changes.
  const double& value_ref() const { return value_; }

 protected:
  void store(double value);

 private:
  double value_ = 0;
};

/// Moves its value towards a target at a rate, in the battle's time.
class auto_fader_t : public fader_t, public advancer::node_t, public suicidable_t {
 public:
  static constexpr double immediate = std::numeric_limits<double>::infinity();

  auto_fader_t(const std::shared_ptr<auto_fader_t>& self, system_t& system);

  double get() const override { return target_; }
  void set(double target) override;
  /// Once: it goes on until it reaches its target, kept by the battle, and then ends.
  void release() override;
  /// Reaches the target over the duration; at once for a duration of 0 or less.
  void fade_to(double target, double duration);

  void advance(const core::step_input_t& step) override;

 protected:
  system_t* system_;

 private:
  std::weak_ptr<auto_fader_t> self_;
  double target_ = 0;
  double rate_ = immediate;  ///< Per second.
  bool finish_requested_ = false;
  bool released_ = false;
};

namespace detail {

/// Darkens every unit but those of the newest live group as the watched value grows.
class darker_t final : public drawer::pre::node_t {
 public:
  darker_t(system_t& system, const double& watched);

  void pre_draw(const graphic::view_t& view) override;

 private:
  const double* watched_;
  double last_;
  std::vector<std::shared_ptr<float>> brightness_;
};

}  // namespace detail

/// A fader that darkens the units as it goes.
class auto_darker_t final : public auto_fader_t {
 public:
  auto_darker_t(const std::shared_ptr<auto_darker_t>& self, system_t& system);

 private:
  std::shared_ptr<detail::darker_t> darker_;
};

/// The black panel over the whole screen.
class system_t::dark_t final : public suicidable_t, public drawer::pre::node_t, public shape::panel_drawer_t {
 public:
  static constexpr int32_t draw_order = static_cast<int32_t>(0x80007ffe);

  explicit dark_t(system_t& system);

  void add(const std::shared_ptr<fader_t>& fader);
  void pre_draw(const graphic::view_t& view) override;

  double effective() const { return effective_; }

 private:
  system_t* system_;
  std::vector<std::weak_ptr<fader_t>> faders_;
  uint32_t seen_counter_ = 0;
  double effective_ = 0;
};

}  // namespace velmo::battle
