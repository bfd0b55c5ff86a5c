#pragma once

#include <limits>
#include <memory>

#include "battle/staging/motion/node.h"
#include "vlib/text/basic_string.h"

namespace velmo::battle::motion {

/// The idle kinds of a hit or waiting unit.
namespace passive_kind {
inline constexpr int32_t damage = 1;
inline constexpr int32_t basic = 2;
inline constexpr int32_t pre_magic = 3;
inline constexpr int32_t pre_attack = 4;
}  // namespace passive_kind

/// Shows one of the reaction idles for a time. With `wait` the node lasts as long; otherwise its followers start at
/// once while the idle plays on.
class passive_anime_t final : public awhile_puppet_t {
 public:
  passive_anime_t(unit::unit_t& user, int32_t kind, double seconds, bool wait)
      : awhile_puppet_t(user), kind_(kind), duration_(seconds), wait_(wait) {}

  bool begin(unit::puppet_t& puppet, const pointer_t& self) override;
  void update(unit::puppet_t& puppet, const core::step_input_t& step) override;

 private:
  int32_t kind_;
  double elapsed_ = 0;
  double duration_;
  bool wait_;
};

/// Plays an action's motion on the figure and lasts as long as the motion, or as the limit when it is shorter; a
/// motion cut short returns to the idle when its current part is over.
class active_anime_t final : public awhile_puppet_t {
 public:
  /// A NaN limit sets none.
  active_anime_t(unit::unit_t& user, basic_string_t motion, double limit)
      : awhile_puppet_t(user), motion_(std::move(motion)), limit_(limit) {}

  bool begin(unit::puppet_t& puppet, const pointer_t& self) override;
  void update(unit::puppet_t& puppet, const core::step_input_t& step) override;

 private:
  basic_string_t motion_;
  double limit_;
  double length_ = 0;
  double elapsed_ = 0;
  double end_ = 0;
};

/// Steers the motion that plays: mode 0 lets it end after its current part, mode 1 stops it at once.
class active_anime_controller_t final : public flash_puppet_t {
 public:
  static constexpr int32_t poll = 0;
  static constexpr int32_t stop = 1;

  active_anime_controller_t(unit::unit_t& user, int32_t mode) : flash_puppet_t(user), mode_(mode) {}

  void act(unit::puppet_t& puppet, const pointer_t& self) override;

 private:
  int32_t mode_;
};

/// A defeated unit fades out over a time, and then stays invisible.
class dying_t final : public awhile_puppet_t {
 public:
  dying_t(unit::unit_t& user, double seconds);

  bool begin(unit::puppet_t& puppet, const pointer_t& self) override;
  void update(unit::puppet_t& puppet, const core::step_input_t& step) override;

 private:
  double rate_;  ///< Of the progress, a second.
  double progress_ = 0;
  std::shared_ptr<double> alpha_;
};

}  // namespace velmo::battle::motion
